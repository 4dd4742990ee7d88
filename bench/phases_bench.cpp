// The phases of a run, one at a time, on a synthetic class held in memory:
// reading, sorting, picking out the failing students, printing, releasing
// the lists, and the median of one student's homework.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <list>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "Student_info.h"
#include "grading/extract_fails.h"
#include "grading/grade.h"
#include "report/report.h"
#include "words/read_class.h"

using namespace failing_students;

namespace {

// A small generator of our own, so that every run sees the same class.
struct Lcg {
  std::uint64_t state;
  std::uint32_t below(std::uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33) % n;
  }
};

// n records, a line each: names of 3 to 20 bytes in no order, 1 to 12
// homework grades, integers and decimals, about half of them failing.
std::string make_class(std::int64_t n) {
  Lcg rng{2026};
  std::string text;
  for (std::int64_t i = 0; i < n; ++i) {
    const auto length = 3 + rng.below(18);
    for (std::uint32_t k = 0; k < length; ++k)
      text += static_cast<char>('a' + rng.below(26));
    const auto ability = 35 + rng.below(51);
    const auto grades = 3 + rng.below(12);
    for (std::uint32_t k = 0; k < grades; ++k) {
      text += ' ';
      text += std::to_string(ability + rng.below(31) - 15);
      if (rng.below(4) == 0) {
        text += '.';
        text += std::to_string(rng.below(10));
      }
    }
    text += '\n';
  }
  return text;
}

// The reading that the program does, on a class held in memory.
std::list<Student_info> read_text(const std::string& text) {
  std::istringstream in(text);
  return read_class(in).students;
}

// Discards what is written, so that printing is measured without a device.
class Null_buf : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void args(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void BM_Read(benchmark::State& state) {
  const std::string text = make_class(state.range(0));
  for (auto _ : state) {
    auto vs = read_text(text);
    benchmark::DoNotOptimize(vs);
    state.PauseTiming();
    vs.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Read)->Apply(args);

// Times f on a fresh copy of students in every iteration; making the copy
// and releasing it and f's result are not timed.
template <typename F>
void on_copies(benchmark::State& state, const std::list<Student_info>& students,
               F f) {
  for (auto _ : state) {
    state.PauseTiming();
    auto vs = students;
    state.ResumeTiming();
    auto result = f(vs);
    state.PauseTiming();
    benchmark::DoNotOptimize(result);
    vs.clear();
    result = {};
    state.ResumeTiming();
  }
}

void BM_Sort(benchmark::State& state) {
  on_copies(state, read_text(make_class(state.range(0))), [](auto& vs) {
    vs.sort(compare);
    return 0;
  });
}
BENCHMARK(BM_Sort)->Apply(args);

void BM_ExtractFails(benchmark::State& state) {
  auto sorted = read_text(make_class(state.range(0)));
  sorted.sort(compare);
  on_copies(state, sorted, [](auto& vs) { return extract_fails(vs); });
}
BENCHMARK(BM_ExtractFails)->Apply(args);

void BM_Print(benchmark::State& state) {
  auto vs = read_text(make_class(state.range(0)));
  vs.sort(compare);
  const auto fails = extract_fails(vs);
  Null_buf sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    print_fails(out, fails, Name_display::as_read);
    out.flush();
  }
}
BENCHMARK(BM_Print)->Apply(args);

void BM_Release(benchmark::State& state) {
  on_copies(state, read_text(make_class(state.range(0))), [](auto& vs) {
    vs.clear();
    return 0;
  });
}
BENCHMARK(BM_Release)->Apply(args);

void BM_Report(benchmark::State& state) {
  const std::string text = make_class(state.range(0));
  Null_buf sink;
  std::ostream out(&sink);
  std::ostringstream err;
  for (auto _ : state) {
    std::istringstream in(text);
    benchmark::DoNotOptimize(
        report(Class_files{}, in, out, err, Report_options{}));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Report)->Apply(args);

void BM_Median(benchmark::State& state) {
  Lcg rng{7};
  std::vector<double> hw;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    hw.push_back(rng.below(10000) / 100.0);
  for (auto _ : state) benchmark::DoNotOptimize(median(hw));
}
BENCHMARK(BM_Median)->Arg(1)->Arg(6)->Arg(12)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
