#include "platform/PlatformHelper.h"

namespace {

class AbsentPlatformHelper : public PlatformHelper {
public:
    bool hasMethod(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> callStatic(const std::string&, const std::string&) override { return std::nullopt; }
};

std::unique_ptr<PlatformHelper>& installed() {
    static std::unique_ptr<PlatformHelper> helper = std::make_unique<AbsentPlatformHelper>();
    return helper;
}

}  // namespace

PlatformHelper* PlatformHelper::current() { return installed().get(); }

void PlatformHelper::install(std::unique_ptr<PlatformHelper> helper) {
    // Assigning destroys the previous helper, so a pointer obtained from current() must not be
    // kept across an install.
    installed() = helper ? std::move(helper) : std::make_unique<AbsentPlatformHelper>();
}
