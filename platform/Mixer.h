// The sound card's mixer: the volume and mute controls of its lines.
#pragma once

namespace qor::platform {

struct Mixer {
    // The lines whose controls the programs look up.
    enum class Line { Speakers, LineIn, Microphone, Synthesizer, CdAudio, WaveOut, Auxiliary };
    enum class ControlType { Volume, Mute };

    // One control found on the open mixer. A volume control runs from 0 to 65535 whatever the
    // card's own steps; a mute control is 0 (sound on) or 1 (muted).
    struct Control {
        int id = -1;  // -1: not found
        int minimum = 0;
        int maximum = 0;
    };

    virtual ~Mixer() = default;

    // Number of mixer devices (sound cards) of the machine.
    virtual int deviceCount() = 0;
    // Opens mixer device n (0 is the first); an open one is closed first. False when there is no
    // such device or it cannot be opened.
    virtual bool open(int device) = 0;
    virtual bool isOpen() = 0;
    // Looks up the control of that type on that line of the open mixer.
    virtual bool findControl(Line line, ControlType type, Control& out) = 0;
    // Writes a value in the control's own range; false when the mixer refuses or nothing is open.
    virtual bool setValue(const Control& control, int value) = 0;
    // Closes the mixer: 0 when it was closed, non-zero when nothing was open.
    virtual int close() = 0;
};

}  // namespace qor::platform
