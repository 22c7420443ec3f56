/*
 * Swaps one entry of the running program's import table for another address and puts the old one
 * back when the object goes. Only calls made through that entry are diverted; other modules have
 * tables of their own. Hooks on one function must end in reverse order, as each restores what it
 * found.
 */
#include "support/ImportHook.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace support {
namespace {

// The program's import-table slot of `function`, or null.
void** FindSlot(const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
         ++library) {
        // The loader overwrites the FirstThunk entries with addresses, so names come from the
        // parallel OriginalFirstThunk table, and both are stepped together.
        DWORD namesAt = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void Write(void** slot, void* value)
{
    DWORD protection = 0;
    // The table may lie in read-only memory, where a plain store would fault.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

ImportHook::ImportHook(const char* function, const void* standIn) : slot_(FindSlot(function))
{
    if (!slot_)
        throw std::runtime_error(std::string("the program does not import ") + function);
    original_ = *slot_;
    Write(slot_, const_cast<void*>(standIn));
}

ImportHook::~ImportHook()
{
    Write(slot_, original_);
}

}  // namespace support
