// The map of the sources' includes: each layer includes only the layers below it, and within the
// component layer no file includes one that includes it back, however far round.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A source file by its path from the project's root without its extension: a header and its
// source are one node of the map.
using Includes = std::map<std::string, std::set<std::string>>;

Includes IncludesUnder(const std::string& folder)
{
    Includes map;
    const fs::path root(NUVIK_SOURCE_DIR);
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const std::string node = fs::relative(path, root).replace_extension().generic_string();
        std::set<std::string>& to = map[node];
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (std::smatch m; std::regex_search(line, m, include))
                if (const std::string target = fs::path(m[1].str()).replace_extension().generic_string();
                    target != node)
                    to.insert(target);
    }
    return map;
}

// A cycle of includes, as the nodes round it, or empty for none.
std::vector<std::string> CycleIn(const Includes& map)
{
    std::map<std::string, int> state;  // 1 on the path being walked, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    const auto walk = [&](const auto& self, const std::string& node) -> void {
        state[node] = 1;
        path.push_back(node);
        if (const auto to = map.find(node); to != map.end())
            for (const std::string& next : to->second) {
                if (!cycle.empty())
                    break;
                if (state[next] == 1)
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                else if (state[next] == 0 && map.contains(next))
                    self(self, next);
            }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, to] : map)
        if (state[node] == 0 && cycle.empty())
            walk(walk, node);
    return cycle;
}

std::string Joined(const std::vector<std::string>& nodes)
{
    std::ostringstream out;
    for (const std::string& node : nodes)
        out << node << " -> ";
    if (!nodes.empty())
        out << nodes.front();
    return out.str();
}

TEST(IncludeMap, TheComponentLayerHasNoCycle)
{
    const Includes map = IncludesUnder("components");
    ASSERT_GT(map.size(), 40u);
    EXPECT_EQ(Joined(CycleIn(map)), "");
}

// Which folders' files each folder may include: its own, and the layers below it.
TEST(IncludeMap, EachLayerIncludesOnlyTheLayersBelowIt)
{
    struct Layer {
        const char* folder;
        std::vector<std::string> below;
    };
    const Layer layers[] = {
        {"core", {"core"}},
        {"components", {"core", "components"}},  // but not its back ends: see below
        {"ui", {"core", "components", "ui"}},
        {"cli", {"core", "cli"}},
    };
    const auto folderOf = [](const std::string& node) {
        const std::string first = node.substr(0, node.find('/'));
        if (first == "components" && (node.starts_with("components/qt/") || node.starts_with("components/web/")))
            return node.substr(0, node.find('/', 11));
        return first;
    };
    for (const Layer& layer : layers)
        for (const auto& [node, to] : IncludesUnder(layer.folder)) {
            const std::string own = folderOf(node);
            for (const std::string& target : to) {
                const std::string folder = folderOf(target);
                const bool allowed =
                    folder == own || std::find(layer.below.begin(), layer.below.end(), folder) != layer.below.end();
                EXPECT_TRUE(allowed) << node << " includes " << target;
            }
        }
}

}  // namespace
