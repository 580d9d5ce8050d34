// A node-level selection ("Item" under a group of 100) in documents of 20 000 and 200 000
// elements: a selection walks the node's own scope, so both take about the same time.
#include "xml/xml_file.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A root with groups of 100 items each, elements in total.
std::string document_of(int elements)
{
    std::string text = "<Level>";
    for (int group = 0; group < elements / 101; ++group) {
        text += "<Group id=\"" + std::to_string(group) + "\">";
        for (int item = 0; item < 100; ++item)
            text += "<Item v=\"" + std::to_string(item) + "\"/>";
        text += "</Group>";
    }
    return text + "</Level>";
}

void SelectItemsOfOneGroup(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(document_of(elements), true));
    const ovra::CXmlNodeList groups = file->SelectNodes("Level/Group");
    const ovra::CXmlNode middle = groups.GetItem(groups.GetCount() / 2);
    for (auto _ : state) {
        const ovra::CXmlNodeList items = middle.SelectNodes("Item");
        benchmark::DoNotOptimize(items.GetCount());
    }
    state.counters["elements"] = elements;
}
BENCHMARK(SelectItemsOfOneGroup)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
