// The program's identity as its version resource carries it: product name,
// application title and version numbers.
#pragma once

#include <string>

namespace foundation {

struct ProgramVersion {
    std::string ProductName;  // "Vennacor Brindoll": names the settings key
    std::string Title;        // the application title, the same text
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    std::string LegalCopyright;  // the legal copyright text
};

// The running program's version resource; a program without one (a test)
// gets the product's own identity.
const ProgramVersion& App();

// The product name, " v", the major and the minor version: "Vennacor Brindoll v1.4".
std::string NameAndVersion(const ProgramVersion& version);

}  // namespace foundation
