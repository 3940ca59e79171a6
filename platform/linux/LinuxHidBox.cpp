#include "platform/linux/LinuxPlatform.h"

namespace qor::platform {

namespace {

// Placeholder until the hidraw backend lands: no box is ever found.
class AbsentHidBox : public HidBox {
public:
    bool open(uint16_t, uint16_t) override { return false; }
    bool isOpen() override { return false; }
    int inputReportLength() override { return 0; }
    Read read(std::vector<uint8_t>&, int) override { return Read::Error; }
    void flush() override {}
    void close() override {}
};

}  // namespace

std::unique_ptr<HidBox> makeLinuxHidBox() { return std::make_unique<AbsentHidBox>(); }

}  // namespace qor::platform
