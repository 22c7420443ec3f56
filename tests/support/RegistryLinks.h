// Registry links for tests: a key made with REG_OPTION_CREATE_LINK whose
// "SymbolicLinkValue" (type REG_LINK) names another key by its native path
// (\Registry\User\<SID>\...). Every open by path follows it, as an open of
// a Wine drive's folder link follows the Unix link; only an open with
// REG_OPTION_OPEN_LINK reaches the link itself.
#pragma once

#include <windows.h>

#include <string>

namespace support {

// Makes `root`\`path` (which must not exist; its parent must) a link to
// `targetRoot`\`targetPath` (which must exist); throws when it cannot.
void MakeRegistryLink(HKEY root, const std::string& path, HKEY targetRoot, const std::string& targetPath);

// Swaps the key `root`\`path` for a link to `targetRoot`\`targetPath`, as
// someone may between a scan and the act on what it listed: the key and all
// below it are deleted and the link made in its place.
void SwapKeyForLink(HKEY root, const std::string& path, HKEY targetRoot, const std::string& targetPath);

}  // namespace support
