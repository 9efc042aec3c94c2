// Reading a project file, whose time must grow with the file's length and no
// faster: a long list of empty objects (what once took minutes for 3 MB) and
// a project of many marks, each at two sizes ten times apart.
#include <benchmark/benchmark.h>

#include <string>

#include "project.h"

namespace tavrel {
namespace {

// A project with no marks whose unknown key holds `count` empty objects,
// which a later version might keep and this one must carry through.
std::string EmptyObjects(std::int64_t count) {
    std::string text = R"({"format": "tavrel-project", "version": 1, "marks": [], "kept": [)";
    for (std::int64_t i = 0; i < count; ++i) text += i == 0 ? "{}" : ",{}";
    return text + "]}\n";
}

// `count` marks as the window saves them, each the worked example J-1.
std::string Marks(std::int64_t count) {
    project::Project project;
    for (std::int64_t i = 0; i < count; ++i) {
        project::Mark mark = project::NewMark("J-" + std::to_string(i + 1));
        mark.width = 1300;
        project.marks.push_back(std::move(mark));
    }
    return project::ProjectText(project);
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        const project::Project project = project::ProjectFromText(text);
        benchmark::DoNotOptimize(project.marks.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_ReadEmptyObjects(benchmark::State& state) { Read(state, EmptyObjects(state.range(0))); }
BENCHMARK(BM_ReadEmptyObjects)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ReadMarks(benchmark::State& state) { Read(state, Marks(state.range(0))); }
BENCHMARK(BM_ReadMarks)->Arg(6'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel
