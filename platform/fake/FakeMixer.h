// A mixer for tests: the controls it offers are set up by the test, every write is kept.
#pragma once

#include "platform/Mixer.h"

#include <map>
#include <utility>
#include <vector>

namespace qor::platform {

class FakeMixer : public Mixer {
public:
    struct Write {
        Line line;
        ControlType type;
        int value;
    };

    int deviceCount() override { return devices; }
    bool open(int device) override;
    bool isOpen() override { return open_; }
    bool findControl(Line line, ControlType type, Control& out) override;
    bool setValue(const Control& control, int value) override;
    int close() override;

    // Offers a control on a line with that range.
    void offer(Line line, ControlType type, int minimum, int maximum);

    int devices = 1;
    std::vector<Write> writes;
    int closes = 0;

private:
    bool open_ = false;
    std::map<std::pair<Line, ControlType>, std::pair<int, int>> offered_;
    std::vector<std::pair<Line, ControlType>> ids_;
};

}  // namespace qor::platform
