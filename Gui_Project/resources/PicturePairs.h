// The lit picture of each picture button, from the picture table
// (bitmaps.tsv), where every lit picture follows its normal one.
#pragma once

namespace resources {

// The lit bitmap id of the button whose normal bitmap is `normal`; 0 for a
// picture that has no lit one.
int LitPictureOf(int normal);

}  // namespace resources
