// Filling the translation table at its start step, and reading texts from it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/runtime.h"
#include "text/language_data.h"
#include "text/sc_language.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts allocations so that the lookup benchmark can report them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// One scene's table: created, then its start step (texts from memory, saved language).
void BM_FillAtStart(benchmark::State& state) {
  eng::Runtime runtime;
  sc_language warm;
  warm.Start();  // the first table of the run reads the data files
  for (auto _ : state) {
    auto table = std::make_unique<sc_language>();
    table->Start();
    benchmark::DoNotOptimize(table->text_0.data());
  }
}
BENCHMARK(BM_FillAtStart)->Unit(benchmark::kMicrosecond);

// The first table of a run: the ten data files read and parsed.
void BM_LoadDataFiles(benchmark::State& state) {
  const std::filesystem::path dir = eng::Resources(eng::Runtime::DefaultDataDir()).Resolve("text");
  for (auto _ : state) {
    text_table::LanguageData data = text_table::LoadLanguageData(dir);
    benchmark::DoNotOptimize(data.names.data());
  }
}
BENCHMARK(BM_LoadDataFiles)->Unit(benchmark::kMicrosecond);

void BM_Lookup(benchmark::State& state) {
  eng::Runtime runtime;
  sc_language table;
  table.Start();
  table.language = 8;
  int id = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    auto text = table.Text(table.text_0, id);
    benchmark::DoNotOptimize(text);
    id = (id + 1) % 105;
  }
  state.counters["allocs_per_lookup"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Lookup);

}  // namespace

BENCHMARK_MAIN();
