// Sound output: the default output device and sound buffers decoded in advance, so that playing
// one during a bout is a rewind and a start, with no file access and no allocation.
#pragma once

#include <string>

namespace qor::platform {

struct Audio {
    virtual ~Audio() = default;

    // Opens the default output device with a short buffer; false when there is none or it
    // refuses. Opening an open device does nothing and succeeds.
    virtual bool open() = 0;
    virtual bool isOpen() = 0;
    // Releases every buffer and closes the device.
    virtual void close() = 0;

    // A new buffer decoded from a WAV file, or from a WAV built into the program under that
    // name; 0 when the source cannot be read or decoded, or the device is not open. Buffers are
    // numbered from 1; a released number may be handed out again.
    virtual int loadFile(const std::string& path) = 0;
    virtual int loadResource(const std::string& name) = 0;
    // Stops the buffer and frees it; an unknown number is ignored.
    virtual void release(int buffer) = 0;

    // Plays the buffer from its start, once or in a loop. A buffer that is sounding starts again
    // from its beginning: a buffer never sounds twice at once.
    virtual void play(int buffer, bool looping) = 0;
    // Stops the buffer; its next play starts from the beginning.
    virtual void stop(int buffer) = 0;
    virtual bool isPlaying(int buffer) = 0;
    // Attenuation in hundredths of a decibel: 0 is the buffer's own level, -10000 silence.
    // Applied as a gain, also to a buffer that is sounding.
    virtual void setAttenuation(int buffer, int hundredthsOfDb) = 0;
};

// The amplitude factor of an attenuation in hundredths of a decibel; -10000 and below are silent.
double attenuationGain(int hundredthsOfDb);

}  // namespace qor::platform
