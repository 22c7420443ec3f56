#include "resources/PicturePairs.h"

#include <algorithm>
#include <iterator>

namespace resources {
namespace {

struct Pair {
    int normal;
    int lit;
};

// Drawn from the picture table at build time.
constexpr Pair kPairs[] = {
#include "bitmap_pairs.inc"
};

}  // namespace

int LitPictureOf(int normal)
{
    auto it = std::find_if(std::begin(kPairs), std::end(kPairs), [normal](const Pair& p) { return p.normal == normal; });
    return it == std::end(kPairs) ? 0 : it->lit;
}

}  // namespace resources
