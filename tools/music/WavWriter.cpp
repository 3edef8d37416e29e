/*
 * Interleaves the loop's two channels as left, right, left, right and hands them to WavFile, whose
 * result and error text go straight back to the caller.
 */
#include "WavWriter.h"

#include "LoopBuffer.h"
#include "WavFile.h"

#include <vector>

bool WavWriter::Write(const std::string& path, const LoopBuffer& buffer, std::string& error)
{
    std::vector<float> interleaved;
    interleaved.reserve(buffer.frames() * 2);
    for (size_t i = 0; i < buffer.frames(); ++i) {
        interleaved.push_back(buffer.leftChannel()[i]);
        interleaved.push_back(buffer.rightChannel()[i]);
    }
    return WavFile::Write(path, 2, buffer.sampleRate(), interleaved, error);
}
