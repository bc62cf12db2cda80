// Number and date formatters and parsers of the platform against snprintf and {fmt} on the same values.
#include "vcl/SysUtils.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

using namespace vcl;

namespace {
// Eight values of mixed sign and magnitude; each benchmark cycles through all of them, so its
// result is an average over the set.
const double Values[] = {0.0, 1.005, -2.675, 1234567.891, 3.14159265358979, 1e-7, 6.02214076e23, -0.125};
// One fixed copy of the default settings, passed explicitly to every platform call, so the global
// settings play no part.
const TFormatSettings Settings = DefaultFormatSettings();

// Each iteration formats the next value, wrapping by modulo (indices 0 to 7), and hands the result
// to DoNotOptimize so the call cannot be dropped.
template <class Fn>
void ForValues(benchmark::State& State, Fn F) {
  size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(F(Values[I]));
    I = (I + 1) % std::size(Values);
  }
}

void FloatToStrF_Fixed2(benchmark::State& S) {
  ForValues(S, [](double V) { return FloatToStrF(V, ffFixed, 15, 2, Settings); });
}
void Snprintf_Fixed2(benchmark::State& S) {
  ForValues(S, [](double V) {
    char Buf[64];
    // The text in Buf is discarded; the returned length depends on the formatting, which keeps the
    // call alive.
    return std::snprintf(Buf, sizeof Buf, "%.2f", V);
  });
}
void Fmt_Fixed2(benchmark::State& S) {
  // fmt::format returns a std::string, so building that string is part of the measured cost, as it
  // is for the platform functions.
  ForValues(S, [](double V) { return fmt::format("{:.2f}", V); });
}
void FloatToStr_General(benchmark::State& S) {
  ForValues(S, [](double V) { return FloatToStr(V, Settings); });
}
void Snprintf_General15(benchmark::State& S) {
  ForValues(S, [](double V) {
    char Buf[64];
    return std::snprintf(Buf, sizeof Buf, "%.15g", V);
  });
}
void Fmt_General15(benchmark::State& S) {
  ForValues(S, [](double V) { return fmt::format("{:.15g}", V); });
}
void FormatFloat_Grouped(benchmark::State& S) {
  // The section after the semicolon is used for negative values and shows them in parentheses.
  ForValues(S, [](double V) { return FormatFloat("#,##0.00;(#,##0.00)", V, Settings); });
}
void Fmt_Grouped(benchmark::State& S) {
  // {:L} makes fmt use the separators of the global C++ locale.
  ForValues(S, [](double V) { return fmt::format("{:L}", V); });
}
void FloatToStrF_Currency(benchmark::State& S) {
  ForValues(S, [](double V) { return FloatToStrF(V, ffCurrency, 15, 2, Settings); });
}
void CurrToStr_Exact(benchmark::State& S) {
  // Only 6.02214076e23 exceeds 1e14, so that value is measured as 1e14.
  ForValues(S, [](double V) { return CurrToStr(Currency::FromExtended(V > 1e14 ? 1e14 : V), Settings); });
}

// Seven texts, with an upper-case E for exponents; ForTexts cycles through them the same way
// ForValues does.
const char* const Texts[] = {"0",    "1.005",        "-2.675", "1234567.891", "3.14159265358979",
                             "1E-7", "6.02214076E23"};

template <class Fn>
void ForTexts(benchmark::State& State, Fn F) {
  size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(F(Texts[I]));
    I = (I + 1) % std::size(Texts);
  }
}

void StrToFloat_Parse(benchmark::State& S) {
  ForTexts(S, [](const char* T) {
    Extended V;
    // Returning 0 on failure makes the result depend on whether the parse succeeded.
    return TextToFloat(T, V, Settings) ? V : 0;
  });
}
void Strtod_Parse(benchmark::State& S) {
  ForTexts(S, [](const char* T) { return std::strtod(T, nullptr); });
}
void StrToCurr_Parse(benchmark::State& S) {
  ForTexts(S, [](const char* T) {
    Currency C;
    // The same TextToFloat name with a Currency target; the raw Value member is returned so the
    // parse has a visible result.
    return TextToFloat(T, C, Settings) ? C.Value : 0;
  });
}

const TDateTime Dates[] = {45351.5459375, -1.25, 2.0, 2958465.5, 36526.999988426};

template <class Fn>
void ForDates(benchmark::State& State, Fn F) {
  size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(F(Dates[I]));
    I = (I + 1) % std::size(Dates);
  }
}

void FormatDateTime_Iso(benchmark::State& S) {
  // nn is minutes, so mm stays the month.
  ForDates(S, [](TDateTime T) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", T, Settings); });
}
void Snprintf_Iso(benchmark::State& S) {
  ForDates(S, [](TDateTime T) {
    // The date and time parts are decoded separately to build the same fields as the pattern
    // above; Ms is decoded but never printed.
    Word Y, M, D, H, N, Sec, Ms;
    DecodeDate(T, Y, M, D);
    DecodeTime(T, H, N, Sec, Ms);
    char Buf[32];
    return std::snprintf(Buf, sizeof Buf, "%04d-%02d-%02d %02d:%02d:%02d", Y, M, D, H, N, Sec);
  });
}
void Fmt_Iso(benchmark::State& S) {
  ForDates(S, [](TDateTime T) {
    Word Y, M, D, H, N, Sec, Ms;
    DecodeDate(T, Y, M, D);
    DecodeTime(T, H, N, Sec, Ms);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Y, M, D, H, N, Sec);
  });
}
void DateTimeToStr_Classic(benchmark::State& S) {
  ForDates(S, [](TDateTime T) { return DateTimeToStr(T, Settings); });
}
void FormatDateTime_Long(benchmark::State& S) {
  // dddddd is the long date format and tt the long time format from Settings.
  ForDates(S, [](TDateTime T) { return FormatDateTime("dddddd tt", T, Settings); });
}

// Month/day/year texts with an optional time, the order the sscanf pattern below expects.
const char* const DateTexts[] = {"2/29/2024 1:05:07 PM", "12/31/9999", "1/1/1 0:00", "7/4/1776 12:00:00"};

void StrToDateTime_Parse(benchmark::State& S) {
  size_t I = 0;
  for (auto _ : S) {
    TDateTime T;
    // Only the success flag is kept; the parsed T is discarded.
    benchmark::DoNotOptimize(TryStrToDateTime(DateTexts[I], T, Settings));
    I = (I + 1) % std::size(DateTexts);
  }
}
void Sscanf_DateTime(benchmark::State& S) {
  size_t I = 0;
  for (auto _ : S) {
    // H, N and Sec start at 0, so for a text without a time they stay 0; sscanf returns the number
    // of fields read, e.g. 3 for "12/31/9999".
    int M, D, Y, H = 0, N = 0, Sec = 0;
    benchmark::DoNotOptimize(std::sscanf(DateTexts[I], "%d/%d/%d %d:%d:%d", &M, &D, &Y, &H, &N, &Sec));
    I = (I + 1) % std::size(DateTexts);
  }
}
} // namespace

BENCHMARK(FloatToStrF_Fixed2);
BENCHMARK(Snprintf_Fixed2);
BENCHMARK(Fmt_Fixed2);
BENCHMARK(FloatToStr_General);
BENCHMARK(Snprintf_General15);
BENCHMARK(Fmt_General15);
BENCHMARK(FormatFloat_Grouped);
BENCHMARK(Fmt_Grouped);
BENCHMARK(FloatToStrF_Currency);
BENCHMARK(CurrToStr_Exact);
BENCHMARK(StrToFloat_Parse);
BENCHMARK(Strtod_Parse);
BENCHMARK(StrToCurr_Parse);
BENCHMARK(FormatDateTime_Iso);
BENCHMARK(Snprintf_Iso);
BENCHMARK(Fmt_Iso);
BENCHMARK(DateTimeToStr_Classic);
BENCHMARK(FormatDateTime_Long);
BENCHMARK(StrToDateTime_Parse);
BENCHMARK(Sscanf_DateTime);
