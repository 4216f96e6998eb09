// screen_capture.h -- F11: the back buffer saved as "screen%d.bmp" in the program folder.
#pragma once

#include <span>

#include "platform/types.h"

constexpr int CAPTURE_HEADER_SIZE = 54;
constexpr int CAPTURE_FILE_SIZE = CAPTURE_HEADER_SIZE + 800 * 600 * 3;   // 1440054

// Writes the next capture: 800 x 600, 24 bits, bottom-up, numbered from 0 in each run (an
// older run's files are overwritten). Failures are only logged. Takes gDrawLock.
void CaptureScreenToBmp();

// Encodes an 800 x 600 frame of 16-bit pixels (pitch in bytes) as the capture file image.
// out must hold CAPTURE_FILE_SIZE bytes.
void WriteCaptureImage(const u8* pixels, s32 pitch, bool format555, std::span<u8> out);

// Tests: the next capture is number 0 again.
void ClearCaptureCounter();
