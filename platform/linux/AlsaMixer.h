// The sound card's mixer on ALSA: card n's simple mixer elements stand for the lines.
#pragma once

#include "platform/Mixer.h"

#include <vector>

struct _snd_mixer;
struct _snd_mixer_elem;

namespace qor::platform {

class AlsaMixer : public Mixer {
public:
    AlsaMixer() = default;
    ~AlsaMixer() override;
    AlsaMixer(const AlsaMixer&) = delete;
    AlsaMixer& operator=(const AlsaMixer&) = delete;

    int deviceCount() override;
    bool open(int device) override;
    bool isOpen() override { return handle_ != nullptr; }
    bool findControl(Line line, ControlType type, Control& out) override;
    bool setValue(const Control& control, int value) override;
    int close() override;

private:
    struct Found {
        _snd_mixer_elem* elem;
        ControlType type;
    };
    _snd_mixer* handle_ = nullptr;
    std::vector<Found> found_;
};

}  // namespace qor::platform
