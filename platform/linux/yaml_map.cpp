// The YAML reading of the readers module (ostrel-launcher-readers.so): yaml-cpp is linked here and
// not into the program, so a start-up does not load it.
#include "platform/yaml_map.h"

#include <yaml-cpp/yaml.h>

// The module's entry point, looked up by name (platform/linux/readers.cpp).
extern "C" __attribute__((visibility("default"))) void
ostrel_yaml_map_strings(const std::string& yaml, const std::string& section,
                        const std::vector<std::string>& keys,
                        std::vector<std::pair<std::string, std::string>>& found)
{
    found.clear();
    try
    {
        const YAML::Node document = YAML::Load(yaml);
        if (!document.IsMap())
            return;
        const YAML::Node map = section.empty() ? document : document[section];
        if (!map || !map.IsMap())
            return;
        for (const std::string& key : keys)
        {
            const YAML::Node value = map[key];
            if (value && value.IsScalar() && !value.Scalar().empty())
                found.emplace_back(key, value.Scalar());
        }
    }
    catch (const std::exception&)
    {
        found.clear();
    }
}
