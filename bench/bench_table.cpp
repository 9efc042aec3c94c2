// make bench: runs every measurement in one go and prints one table.
//  1. the core benchmarks (Google Benchmark, medians of 5 repetitions): the
//     run, with and without the report, the report's encoding of long
//     texts, and reading a project file at two sizes ten times apart;
//  2. the window's start-up to first paint and its peak resident memory,
//     offscreen, against a bare QMainWindow, a one-label window and the
//     window's controls in a plain layout, built the same way;
//  3. Calculate for 80 rows up to the 80th row painted, in process;
//  4. tavrel-report's whole process for an 80-row report, against a program
//     that only prints a line;
//  5. tavrel-pdf's whole process for the document of an 80-row run with
//     all 80 calculation sheets and the detailing checks, with empty title
//     fields and with every title field at its longest (200 characters,
//     control characters among them), which must cost the same;
//  6. instructions under callgrind, which noise on a shared machine does not
//     move, each against a reference program run the same way: start-up to
//     first paint against a window with one Chinese label and against the
//     window's own controls and texts in a plain QGridLayout; opening a sheet
//     from the list to its window painted against a window showing the same
//     text in a QTextEdit (and its wall time, from the same probe without
//     callgrind); the document against drawing the same text, one line a
//     drawText, on as many pages (dense_pdf), per character.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kProcessRuns = 15;

struct ProcessRun {
    double millis = 0;  // until "painted" when asked for, else until exit
    double peakMiB = 0;
    std::string output;
    int status = -1;
};

// Spawns argv with standard output on a pipe (or /dev/null) and waits for it.
ProcessRun Spawn(const std::vector<std::string>& args, bool untilPainted, bool keepOutput) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const bool piped = untilPainted || keepOutput;
    if (piped) {
        if (pipe(pipeFds) != 0) std::exit(3);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }

    // Qt's start-up chatter goes to a log beside the benchmark, not into the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "bench-children.log",
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);

    ProcessRun run;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench: cannot start %s\n", argv[0]);
        std::exit(3);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (piped) {
        close(pipeFds[1]);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
            run.output.append(buffer, static_cast<std::size_t>(got));
            if (untilPainted && run.output.find("painted\n") != std::string::npos) {
                run.millis = std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
                untilPainted = false;
            }
        }
        close(pipeFds[0]);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (run.millis == 0)
        run.millis =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.status != 0) {
        std::fprintf(stderr, "bench: %s ended with status %d (see bench-children.log)\n", argv[0],
                     run.status);
        std::exit(3);
    }
    return run;
}

// The instructions a program executes under callgrind, from its start or,
// with `fromStart` false, between its own CALLGRIND_TOGGLE_COLLECT marks.
double Instructions(const std::vector<std::string>& args, bool fromStart) {
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
    if (!fromStart) command += " --collect-atstart=no";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >/dev/null 2>bench-callgrind.log";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "bench: %s failed (see bench-callgrind.log)\n", command.c_str());
        std::exit(3);
    }
    std::FILE* log = std::fopen("bench-callgrind.log", "r");
    char line[512];
    double collected = 0;
    while (log && std::fgets(line, sizeof line, log))
        if (const char* at = std::strstr(line, "Collected : ")) collected = std::atof(at + 12);
    if (log) std::fclose(log);
    return collected;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Medians of the Google Benchmark runs, in microseconds, by benchmark name.
std::map<std::string, double> CoreBenchmarks() {
    const ProcessRun run =
        Spawn({TAVREL_BENCH_EXE, "--benchmark_format=csv", "--benchmark_repetitions=5",
               "--benchmark_report_aggregates_only=true"},
              false, true);
    std::map<std::string, double> medians;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        // "BM_Name_median",iterations,real_time,cpu_time,time_unit,...
        const std::string suffix = "_median\"";
        const auto end = line.find(suffix);
        if (line.rfind("\"BM_", 0) != 0 || end == std::string::npos) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) fields.push_back(cell);
        if (fields.size() < 5) continue;
        double value = std::stod(fields[2]);
        if (fields[4] == "ns") value /= 1000.0;
        if (fields[4] == "ms") value *= 1000.0;
        medians[line.substr(1, end - 1)] = value;
    }
    return medians;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::fprintf(stderr, "bench: core benchmarks...\n");
    const auto core = CoreBenchmarks();

    std::fprintf(stderr, "bench: start-up, %d runs each...\n", kProcessRuns);
    std::vector<double> bareMs, bareMiB, labelMs, labelMiB, controlsMs, tavrelMs, tavrelMiB,
        reportMs, helloMs;
    for (int i = 0; i < kProcessRuns; ++i) {
        const ProcessRun bare = Spawn({STARTUP_PROBE_EXE, "bare"}, true, false);
        const ProcessRun label = Spawn({STARTUP_PROBE_EXE, "label"}, true, false);
        const ProcessRun controls = Spawn({STARTUP_PROBE_EXE, "controls"}, true, false);
        const ProcessRun form = Spawn({STARTUP_PROBE_EXE, "tavrel"}, true, false);
        controlsMs.push_back(controls.millis);
        bareMs.push_back(bare.millis);
        bareMiB.push_back(bare.peakMiB);
        labelMs.push_back(label.millis);
        labelMiB.push_back(label.peakMiB);
        tavrelMs.push_back(form.millis);
        tavrelMiB.push_back(form.peakMiB);
    }

    std::fprintf(stderr, "bench: Calculate in the window...\n");
    const ProcessRun click = Spawn({STARTUP_PROBE_EXE, "click"}, false, true);
    const double clickMs = std::stod(click.output) / 1000.0;

    std::fprintf(stderr, "bench: tavrel-report, %d runs...\n", kProcessRuns);
    for (int i = 0; i < kProcessRuns; ++i) {
        reportMs.push_back(Spawn({TAVREL_REPORT_EXE, "--width3", "8500"}, false, false).millis);
        helloMs.push_back(Spawn({HELLO_EXE}, false, false).millis);
    }

    std::fprintf(stderr, "bench: tavrel-pdf, %d runs each...\n", kProcessRuns);
    const std::vector<std::string> document = {
        TAVREL_PDF_EXE, "--width3", "8500", "--sheets", "all", "--pdf", "bench-document.pdf"};
    // 200 characters: Chinese, a control character and a right-to-left
    // override in every ten.
    std::string longest;
    for (int i = 0; i < 20; ++i) longest += "滨江花园\x01\xe2\x80\xae号楼AB";
    std::vector<std::string> longTitles = document;
    for (const char* field : {"--project", "--mark", "--designer", "--checker", "--date"})
        longTitles.insert(longTitles.end(), {field, longest});
    std::vector<double> documentMs, longTitleMs;
    for (int i = 0; i < kProcessRuns; ++i) {
        documentMs.push_back(Spawn(document, false, false).millis);
        longTitleMs.push_back(Spawn(longTitles, false, false).millis);
    }

    std::fprintf(stderr, "bench: opening a sheet, %d runs each...\n", kProcessRuns);
    std::vector<double> sheetMs, textMs;
    for (int i = 0; i < kProcessRuns; ++i) {
        sheetMs.push_back(std::stod(Spawn({STARTUP_PROBE_EXE, "sheet"}, false, true).output));
        textMs.push_back(std::stod(Spawn({STARTUP_PROBE_EXE, "text"}, false, true).output));
    }

    std::fprintf(stderr, "bench: instructions under callgrind...\n");
    const double startI = Instructions({STARTUP_PROBE_EXE, "tavrel"}, true);
    const double labelI = Instructions({STARTUP_PROBE_EXE, "label"}, true);
    const double controlsI = Instructions({STARTUP_PROBE_EXE, "controls"}, true);
    const double sheetI = Instructions({STARTUP_PROBE_EXE, "sheet"}, false);
    const double textI = Instructions({STARTUP_PROBE_EXE, "text"}, false);
    // The document of the initial texts with every sheet and its checks, and
    // its own text drawn densely.
    const std::vector<std::string> initialDocument = {TAVREL_PDF_EXE, "--sheets", "all", "--pdf",
                                                      "bench-initial.pdf"};
    Spawn(initialDocument, false, false);
    Spawn({"/usr/bin/pdftotext", "bench-initial.pdf", "bench-initial.txt"}, false, false);
    const ProcessRun dense =
        Spawn({DENSE_PDF_EXE, "bench-initial.txt", "bench-dense.pdf"}, false, true);
    const double characters = std::stod(dense.output);
    const double documentI = Instructions(initialDocument, true);
    const double denseI =
        Instructions({DENSE_PDF_EXE, "bench-initial.txt", "bench-dense.pdf"}, true);

    const auto ratio = [](double a, double b) { return Fixed(a / b, 2); };
    const double startT = Median(tavrelMs), startB = Median(bareMs);
    const double memT = Median(tavrelMiB), memB = Median(bareMiB);
    const double startL = Median(labelMs), memL = Median(labelMiB);
    const double rep = Median(reportMs), hello = Median(helloMs);
    const auto coreMicros = [&](const char* name) { return core.count(name) ? core.at(name) : 0; };
    const double run = coreMicros("BM_CalculationRun80Rows");
    const double runReport = coreMicros("BM_CalculationRunWithReport80Rows");
    const double emojiMs = coreMicros("BM_EncodeEmoji1MB") / 1000.0;
    const double chineseMs = coreMicros("BM_EncodeChinese1MB") / 1000.0;
    const double runRecorded = coreMicros("BM_RecordedCalculationRun80Rows");
    const double sheet = coreMicros("BM_CalculationSheet");
    const double codes = coreMicros("BM_CurrentDesignOverview80Rows");
    const double emptySmallMs = coreMicros("BM_ReadEmptyObjects/100000") / 1000.0;
    const double emptyLargeMs = coreMicros("BM_ReadEmptyObjects/1000000") / 1000.0;
    const double marksSmallMs = coreMicros("BM_ReadMarks/6000") / 1000.0;
    const double marksLargeMs = coreMicros("BM_ReadMarks/60000") / 1000.0;

    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
    std::printf("Measured %s on this machine (%ld cores), Release build; medians.\n\n", date,
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("| measurement | Tavrel | reference | ratio | goal |\n");
    std::printf("|---|---|---|---|---|\n");
    std::printf("| calculation run, 80 rows, recording sinks | %s µs | | | under 20 µs |\n",
                Fixed(run, 1).c_str());
    std::printf("| the same run with the report formatted into memory | %s µs | | | |\n",
                Fixed(runReport, 1).c_str());
    std::printf("| the same run kept as a record, as the window runs it | %s µs | | | |\n",
                Fixed(runRecorded, 1).c_str());
    std::printf("| one calculation sheet and its text | %s µs | | | |\n", Fixed(sheet, 1).c_str());
    std::printf(
        "| design to today's codes, 80-row overview with its texts | %s µs (%s µs a row) | | "
        "| a few µs a row |\n",
        Fixed(codes, 1).c_str(), Fixed(codes / 80, 2).c_str());
    std::printf(
        "| code page 936 encoding of 1 MB of emoji (none encodable) | %s ms "
        "| %s ms (1 MB of Chinese) | %s | at most 2 |\n",
        Fixed(emojiMs, 1).c_str(), Fixed(chineseMs, 1).c_str(), ratio(emojiMs, chineseMs).c_str());
    // Ten times the file, ten times the time: the reader is linear.
    std::printf(
        "| reading a project file of 10^6 empty objects (3 MB) | %s ms | %s ms (10^5 empty "
        "objects) | %s | about 10 |\n",
        Fixed(emptyLargeMs, 1).c_str(), Fixed(emptySmallMs, 1).c_str(),
        ratio(emptyLargeMs, emptySmallMs).c_str());
    std::printf(
        "| reading a project file of 60000 marks, each mark's run included | %s ms | %s ms "
        "(6000 marks) | %s | about 10 |\n",
        Fixed(marksLargeMs, 1).c_str(), Fixed(marksSmallMs, 1).c_str(),
        ratio(marksLargeMs, marksSmallMs).c_str());
    std::printf(
        "| window start-up to first paint (offscreen) | %s ms | %s ms (bare QMainWindow) "
        "| %s | at most 1.2 |\n",
        Fixed(startT, 1).c_str(), Fixed(startB, 1).c_str(), ratio(startT, startB).c_str());
    std::printf(
        "| the same against a window with one Chinese label | %s ms | %s ms (one label) "
        "| %s | at most 1.2 |\n",
        Fixed(startT, 1).c_str(), Fixed(startL, 1).c_str(), ratio(startT, startL).c_str());
    const double startC = Median(controlsMs);
    std::printf(
        "| the same against the window's controls and texts in a plain QGridLayout | %s ms "
        "| %s ms (plain controls) | %s | at most 1.1 |\n",
        Fixed(startT, 1).c_str(), Fixed(startC, 1).c_str(), ratio(startT, startC).c_str());
    std::printf(
        "| peak resident memory at first paint | %s MiB | %s MiB (bare QMainWindow) "
        "| %s | at most 1.2 |\n",
        Fixed(memT, 1).c_str(), Fixed(memB, 1).c_str(), ratio(memT, memB).c_str());
    std::printf(
        "| the same against a window with one Chinese label | %s MiB | %s MiB (one label) "
        "| %s | at most 1.2 |\n",
        Fixed(memT, 1).c_str(), Fixed(memL, 1).c_str(), ratio(memT, memL).c_str());
    std::printf("| Calculate click to the 80th row painted (in process) | %s ms | | | |\n",
                Fixed(clickMs, 2).c_str());
    std::printf(
        "| tavrel-report, 80-row report, whole process | %s ms | %s ms (prints a line) | %s | |\n",
        Fixed(rep, 2).c_str(), Fixed(hello, 2).c_str(), ratio(rep, hello).c_str());
    std::printf(
        "| tavrel-pdf, document of 80 rows and 80 sheets with their checks (164 pages), "
        "whole process | %s ms | | | under 1000 ms |\n",
        Fixed(Median(documentMs), 1).c_str());
    std::printf(
        "| the same with every title field 200 characters long | %s ms | %s ms (empty fields) "
        "| %s | at most 1.1 |\n",
        Fixed(Median(longTitleMs), 1).c_str(), Fixed(Median(documentMs), 1).c_str(),
        ratio(Median(longTitleMs), Median(documentMs)).c_str());
    const auto millions = [](double instructions) { return Fixed(instructions / 1e6, 0); };
    std::printf(
        "| start-up to first paint, instructions | %s M | %s M (one Chinese label) | %s "
        "| at most 1.1 |\n",
        millions(startI).c_str(), millions(labelI).c_str(), ratio(startI, labelI).c_str());
    std::printf(
        "| the same against the window's controls and texts in a plain QGridLayout | %s M "
        "| %s M (plain controls) | %s | at most 1.1 |\n",
        millions(startI).c_str(), millions(controlsI).c_str(), ratio(startI, controlsI).c_str());
    std::printf(
        "| opening the sheet of 1300 mm to its window painted, instructions | %s M | %s M "
        "(its text in a QTextEdit) | %s | at most 1.5 |\n",
        millions(sheetI).c_str(), millions(textI).c_str(), ratio(sheetI, textI).c_str());
    std::printf("| the same, wall time | %s ms | %s ms | %s | at most 1.5 |\n",
                Fixed(Median(sheetMs), 1).c_str(), Fixed(Median(textMs), 1).c_str(),
                ratio(Median(sheetMs), Median(textMs)).c_str());
    std::printf(
        "| document of the initial texts, every sheet with checks, instructions per character "
        "(%s characters) | %s | %s (the same text drawn densely) | %s | at most 1.2 |\n",
        Fixed(characters, 0).c_str(), Fixed(documentI / characters, 0).c_str(),
        Fixed(denseI / characters, 0).c_str(), ratio(documentI, denseI).c_str());
    return 0;
}
