#pragma once

#include <QImage>

// The drawing functions of the built-in pictures. Each returns one picture at its catalogued pixel size,
// in QImage::Format_ARGB32, before any quantising to the stored colour depth:
// - bitmaps are fully opaque on black;
// - icons are opaque (alpha 255) inside the figure and transparent (alpha 0) outside it; the writer treats
//   alpha >= 128 as opaque, so an anti-aliased edge should still read well when thresholded.
// The writer quantises each group to one shared palette, pixel by pixel without dithering, so two images
// drawn as exact mirrors stay exact mirrors in the stored files.
namespace art {

QImage seabed(int strip);  // 1 or 2: kaitei1, kaitei2 (1024x150)
QImage fishBubble(int n);  // 1: AWA1/AWA6 (32x32), 2: AWA2/awa5 (48x48), 3: AWA3/AWA4 (48x48)
QImage chainBubble(int n); // 7 to 10: awa7 to awa10 (32x32)
QImage form1Icon();        // Form1's window icon (32x32)
QImage form2Icon();        // Form2's window icon (32x32)

QImage veloria(int frame);  // 1 to 4: VEL1 to VEL4 (250x70)
QImage onePiece(int frame); // 1 to 6: MIZU1 to MIZU6 (250x100)
QImage bikini(int frame);   // 1 to 6: MIZUL1 to MIZUL6 (250x100)

QImage smallFish(int n);    // 1 to 6: NE1 to NE6 (48x48)
QImage seahorse();          // TATU1 (48x48)
QImage porcupinefish();     // HARI1 (48x48)
QImage flatfish(int frame); // 1 or 2: hira1, hira2 (48x48)

} // namespace art
