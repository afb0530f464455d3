#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Whether libjpeg reads the stream's header; `why` says what is wrong when it does not.
bool jpegHeaderReads(const std::vector<uint8_t>& bytes, std::string& why);

// Decodes a JPEG into w x h RGBA8 rows `pitch` bytes apart. At another size than its own the picture is
// scaled smoothly as its rows come: by the decoder's own halving steps while it stays at least as big,
// then bilinearly. Damaged data past the header decodes as far as it goes (logged once); false when the
// stream cannot be decoded at all.
bool decodeJpegInto(const std::vector<uint8_t>& bytes, int w, int h, uint8_t* out, int pitch);
// The same, touching nothing but its arguments: what it would log is left in `warning` ("" when nothing),
// without the name of the picture.
bool decodeJpegInto(const std::vector<uint8_t>& bytes, int w, int h, uint8_t* out, int pitch,
                    std::string& warning);

} // namespace eng
