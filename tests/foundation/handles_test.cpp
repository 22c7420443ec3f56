#include <gtest/gtest.h>

#include "foundation/Handles.h"

namespace {

// Selections unwind in the reverse order: each puts back what it found, so
// the context ends with its own stock objects, and the memory context is
// deleted when its owner goes.
TEST(Handles, SelectionsPutThePreviousObjectBackAndTheMemoryDcIsDeleted)
{
    HDC dc = nullptr;
    {
        foundation::MemoryDc memory(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(memory);
        dc = memory.get();
        const HGDIOBJ stockBrush = GetCurrentObject(dc, OBJ_BRUSH);
        foundation::GdiObject red(CreateSolidBrush(RGB(255, 0, 0)));
        foundation::GdiObject blue(CreateSolidBrush(RGB(0, 0, 255)));
        {
            foundation::SelectedObject outer(dc, red.get());
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red.get());
            {
                foundation::SelectedObject inner(dc, blue.get());
                EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), blue.get());
            }
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red.get());
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), stockBrush);
        EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(dc), 0u);
}

}  // namespace
