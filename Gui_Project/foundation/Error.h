// The error model: an error, as a handler sees it, is a signed number and a
// description. Work that fails throws an Error; each handler catches it in
// its own style (see Handlers.h and ui/ErrorBoxes.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace foundation {

// Numbers that handlers test by value.
inline constexpr std::int32_t kErrIndexOutOfRange = 9;
inline constexpr std::int32_t kErrFileNotFound = 53;
inline constexpr std::int32_t kErrDiskNotReady = 71;
inline constexpr std::int32_t kErrInvalidUseOfNull = 94;
// A fault of the program itself (an exception that is no Error): no rule
// that passes over a kind of failure takes it for one of its own.
inline constexpr std::int32_t kErrInternal = 51;

class Error : public std::runtime_error {
public:
    Error(std::int32_t number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}

    std::int32_t Number() const { return number_; }
    const std::string& Description() const { return description_; }

private:
    std::int32_t number_;
    std::string description_;
};

[[noreturn]] void Raise(std::int32_t number, std::string description = {});

// Raises the error that a failed Win32 call left behind: its number is the
// system's error code, its description the system's text for it.
[[noreturn]] void RaiseLastError(unsigned long code);

// The error being handled, whatever was thrown: an Error as it is, any other
// exception as kErrInternal with its text, anything else as kErrInternal
// "Internal error".
Error CurrentError();

// The system's text for a Win32 error code, without the trailing line break.
std::string SystemMessage(unsigned long code);

}  // namespace foundation
