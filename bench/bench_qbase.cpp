// Cost of the base package's formatters and parsers, as the controls call them on every display
// and every keystroke.
#include "qbase5/qbase5.h"

#include <benchmark/benchmark.h>

using namespace qbase;

namespace {

// Called first in every benchmark that formats or parses, so the comma grouping the texts rely on,
// as in "-1,234,567,890,123", is in effect whatever a previous benchmark changed.
void FixSettings() {
  vcl::FormatSettings = vcl::DefaultFormatSettings();
  vcl::FormatSettings.ThousandSeparator = ',';
  TVYKSettings::Defaults().Apply();
}

void BM_Int2CEStr(benchmark::State& State) {
  FixSettings();
  // V++ formats a different number on every iteration.
  Int64 V = -1234567890123;
  for (auto _ : State) benchmark::DoNotOptimize(Int2CEStr(V++));
}
BENCHMARK(BM_Int2CEStr);

void BM_Str2Int64(benchmark::State& State) {
  FixSettings();
  const String Text = "-1,234,567,890,123";
  for (auto _ : State) benchmark::DoNotOptimize(Str2Int64(Text));
}
BENCHMARK(BM_Str2Int64);

void BM_Float2CEStr(benchmark::State& State) {
  FixSettings();
  Extended V = -1234567.891L;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Float2CEStr(V, 4));
    // Adding 0.5 each time makes the fraction alternate between .891 and .391.
    V += 0.5L;
  }
}
BENCHMARK(BM_Float2CEStr);

void BM_Str2Float(benchmark::State& State) {
  FixSettings();
  const String Text = "-1,234,567.8910";
  for (auto _ : State) benchmark::DoNotOptimize(Str2Float(Text));
}
BENCHMARK(BM_Str2Float);

void BM_Currency2CEStr(benchmark::State& State) {
  FixSettings();
  // This global stays set after the benchmark finishes.
  VYKNegativeFormatType = nfParNumSpCurr;
  TVYKCurrency V = -123456789;
  for (auto _ : State) benchmark::DoNotOptimize(Currency2CEStr(V++, 2));
}
BENCHMARK(BM_Currency2CEStr);

void BM_Str2VYKCurrency(benchmark::State& State) {
  FixSettings();
  const String Text = "($1,234,567.89)";
  for (auto _ : State) benchmark::DoNotOptimize(Str2VYKCurrency(Text));
}
BENCHMARK(BM_Str2VYKCurrency);

void BM_Date2Str(benchmark::State& State) {
  FixSettings();
  vcl::TDateTime D = vcl::EncodeDate(2024, 2, 29);
  // D++ moves one day forward per iteration, starting from a leap day.
  for (auto _ : State) benchmark::DoNotOptimize(Date2Str(D++));
}
BENCHMARK(BM_Date2Str);

void BM_Str2Date(benchmark::State& State) {
  FixSettings();
  const String Text = "2/29/24";
  for (auto _ : State) benchmark::DoNotOptimize(Str2Date(Text));
}
BENCHMARK(BM_Str2Date);

void BM_StrFormat2Date(benchmark::State& State) {
  FixSettings();
  const String Text = "Thursday, February 29, 2024";
  // The pattern is taken from the global LongDateFormat that FixSettings installed.
  for (auto _ : State) benchmark::DoNotOptimize(StrFormat2Date(Text, vcl::FormatSettings.LongDateFormat));
}
BENCHMARK(BM_StrFormat2Date);

void BM_Str2Time(benchmark::State& State) {
  FixSettings();
  const String Text = "11:59:58 PM";
  for (auto _ : State) benchmark::DoNotOptimize(Str2Time(Text));
}
BENCHMARK(BM_Str2Time);

void BM_SettingsScope(benchmark::State& State) {
  FixSettings();
  for (auto _ : State) {
    // Each iteration measures building and destroying one scope around a single change to a global
    // setting.
    TVYKSettingsScope Scope;
    VYKBlankWhenZero = true;
    benchmark::DoNotOptimize(VYKBlankWhenZero);
  }
}
BENCHMARK(BM_SettingsScope);

void BM_FileTimeRoundTrip(benchmark::State& State) {
  // No FixSettings here, because no text is formatted or parsed.
  vcl::TDateTime D = 45000.123456;
  for (auto _ : State) benchmark::DoNotOptimize(FileTime2DateTime(DateTime2FileTime(D)));
}
BENCHMARK(BM_FileTimeRoundTrip);

} // namespace
