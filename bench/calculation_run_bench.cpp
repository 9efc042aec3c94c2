#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calculation_sheet.h"
#include "current_design.h"
#include "current_design_text.h"
#include "recording_sinks.h"
#include "report_encoding.h"
#include "report_file.h"
#include "run_record.h"

namespace tavrel {
namespace {

testing::MapInputs EightyRows(int saveBox) {
    testing::MapInputs inputs(InitialTexts(), saveBox);
    inputs.texts[InputBox::Width3] = "8500";  // the longest table: 600 to 8500 mm
    return inputs;
}

// One press of Calculate, the rows recorded, no report.
void BM_CalculationRun80Rows(benchmark::State& state) {
    const testing::MapInputs inputs = EightyRows(0);
    testing::RecordingList list;
    testing::RecordingReport report;
    for (auto _ : state) {
        CalculationRun(inputs, list, report);
        benchmark::DoNotOptimize(list.rows.data());
    }
    if (list.rows.size() != 80) state.SkipWithError("expected 80 rows");
}
BENCHMARK(BM_CalculationRun80Rows);

// The same run kept as a record of the run, as the window runs it.
void BM_RecordedCalculationRun80Rows(benchmark::State& state) {
    const testing::MapInputs inputs = EightyRows(0);
    testing::RecordingList list;
    testing::RecordingReport report;
    RunRecord record;
    for (auto _ : state) {
        CalculationRun(inputs, list, report, record);
        benchmark::DoNotOptimize(record.rows.data());
    }
    if (record.rows.size() != 80) state.SkipWithError("expected 80 rows");
}
BENCHMARK(BM_RecordedCalculationRun80Rows);

// The longest table's run, kept as its record.
RunRecord EightyRowRecord() {
    const testing::MapInputs inputs = EightyRows(0);
    testing::RecordingList list;
    testing::RecordingReport report;
    RunRecord record;
    CalculationRun(inputs, list, report, record);
    return record;
}

// One calculation sheet and its text, the widest row of the longest table.
void BM_CalculationSheet(benchmark::State& state) {
    const RunRecord record = EightyRowRecord();
    for (auto _ : state) {
        const std::string text = SheetText(*BuildCalculationSheet(record, 8500));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CalculationSheet);

// The overview of the longest table designed to today's codes, every line's
// texts made, as the sheet window's tab and --current-design show it.
void BM_CurrentDesignOverview80Rows(benchmark::State& state) {
    const RunRecord record = EightyRowRecord();
    const CurrentDesignSettings settings;
    std::size_t lines = 0;
    for (auto _ : state) {
        std::size_t size = 0;
        lines = 0;
        for (const CurrentDesign& design : CurrentDesigns(record, settings)) {
            size += CurrentDesignLine(design, settings).size();
            ++lines;
        }
        benchmark::DoNotOptimize(size);
    }
    if (lines != 80) state.SkipWithError("expected 80 rows");
}
BENCHMARK(BM_CurrentDesignOverview80Rows);

// The same run with the report laid out and encoded in code page 936 into memory.
void BM_CalculationRunWithReport80Rows(benchmark::State& state) {
    const testing::MapInputs inputs = EightyRows(1);
    testing::RecordingList list;
    std::string bytes;
    ReportFile report(ReportEncoding::Cp936, [&bytes] {
        bytes.clear();
        return std::make_unique<StringOutput>(bytes);
    });
    for (auto _ : state) {
        CalculationRun(inputs, list, report);
        benchmark::DoNotOptimize(bytes.data());
    }
    if (list.rows.size() != 80 || bytes.empty())
        state.SkipWithError("expected 80 rows and a report");
}
BENCHMARK(BM_CalculationRunWithReport80Rows);

// About 1 MB of UTF-8 cycling through `count` characters from `first`.
std::string MegabyteOf(char32_t first, char32_t count) {
    std::string text;
    for (char32_t i = 0; text.size() < 1'000'000; i = (i + 1) % count) {
        const char32_t c = first + i;
        if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        }
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// A box text pasted into the report's header: a new encoder each time, as
// each run makes one, so the first conversion of every character counts.
void EncodeMegabyte(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        ReportEncoder encoder(ReportEncoding::Cp936);
        EncodedText encoded = encoder.Encode(text);
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
}

// The unified ideographs, all of which code page 936 holds.
void BM_EncodeChinese1MB(benchmark::State& state) {
    EncodeMegabyte(state, MegabyteOf(0x4E00, 0x9FA5 - 0x4E00 + 1));
}
BENCHMARK(BM_EncodeChinese1MB)->Unit(benchmark::kMillisecond);

// Emoji, none of which code page 936 holds: each becomes '?'.
void BM_EncodeEmoji1MB(benchmark::State& state) {
    EncodeMegabyte(state, MegabyteOf(0x1F300, 0x1F64F - 0x1F300 + 1));
}
BENCHMARK(BM_EncodeEmoji1MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel
