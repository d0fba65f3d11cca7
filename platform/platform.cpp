// The real platform and the switch a test uses to put a fake in its place.
#include "platform/platform.h"

#include "platform/linux.h"

namespace
{
class LinuxPlatform final : public Platform
{
public:
    bool CurrentDirectory(std::string& dir, std::string& reason) override
    {
        return LinuxCurrentDirectory(dir, reason);
    }
    void ShowErrorBox(const std::string& text) override { LinuxShowErrorBox(text); }
    bool StartEngine(const std::string& bareName, std::string& reason) override
    {
        return LinuxStartEngine(bareName, reason);
    }
    bool SaveFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                            std::string& reason) override
    {
        return LinuxSaveFileAtomically(path, data, size, reason);
    }
    FolderState InspectFolder(const std::string& path, std::string& reason) override
    {
        return ::InspectFolder(path, reason);
    }
    bool GetDisplayAdapter(int index, DisplayAdapter& adapter) override
    {
        return XrandrGetDisplayAdapter(index, adapter);
    }
    bool AdapterHasMonitor(const std::string& adapterName, int& errorNumber) override
    {
        return XrandrAdapterHasMonitor(adapterName, errorNumber);
    }
    bool GetDisplayMode(int index, DisplayMode& mode) override { return XrandrGetDisplayMode(index, mode); }
};

LinuxPlatform realPlatform;
Platform* currentPlatform = &realPlatform;
} // namespace

Platform& GetPlatform()
{
    return *currentPlatform;
}
Platform& GetRealPlatform()
{
    return realPlatform;
}
void SetPlatformForTesting(Platform* fake)
{
    currentPlatform = fake ? fake : &realPlatform;
}
