// Cost of moving through a table that 20 field data links watch, and of posting records.
#include "vcldb/vcldb.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vcl;

namespace {

// MakeTable picks each field's type from I % 4, so 20 fields give five each of integer, string,
// float and date-time, named F0 to F19.
constexpr int FieldCount = 20;
constexpr int RecordCount = 100000;

// Records may be 0, which leaves an empty table with all fields defined; BM_AppendPost starts from
// that.
std::unique_ptr<TMemDataset> MakeTable(int Records) {
  auto ds = std::make_unique<TMemDataset>(nullptr);
  for (int I = 0; I < FieldCount; ++I) {
    const String Name = "F" + IntToStr(I);
    switch (I % 4) {
    case 0: ds->GetFieldDefs()->Add(Name, ftInteger); break;
    case 1: ds->GetFieldDefs()->Add(Name, ftString, 20); break;
    case 2: ds->GetFieldDefs()->Add(Name, ftFloat); break;
    default: ds->GetFieldDefs()->Add(Name, ftDateTime); break;
    }
  }
  ds->CreateDataset();
  ds->DisableControls();
  for (int R = 0; R < Records; ++R) {
    ds->Append();
    for (int I = 0; I < FieldCount; ++I) {
      TField* F = ds->GetFields()->GetFields(I);
      switch (I % 4) {
      case 0: F->SetAsInteger(R + I); break;
      case 1: F->SetAsString("row " + IntToStr(R)); break;
      case 2: F->SetAsFloat(R * 0.25 + I); break;
      // R % 1000 keeps the date values within 1000 consecutive days.
      default: F->SetAsDateTime(36526 + R % 1000); break;
      }
    }
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

// Each link reads the display text of its field, as a bound edit does on every data change.
struct TScrollFixture {
  std::unique_ptr<TMemDataset> ds = MakeTable(RecordCount);
  TDataSource src{nullptr};
  std::vector<std::unique_ptr<TFieldDataLink>> Links;
  size_t TextBytes = 0;

  explicit TScrollFixture(int LinkCount) {
    src.SetDataSet(ds.get());
    for (int I = 0; I < LinkCount; ++I) {
      auto L = std::make_unique<TFieldDataLink>();
      // Raw stays valid after the unique_ptr moves into Links, because only the pointer moves and
      // the link object does not.
      L->OnDataChange = [this, Raw = L.get()](TObject*) { TextBytes += Raw->GetField()->GetDisplayText().size(); };
      L->SetDataSource(&src);
      // I % FieldCount makes fields repeat once there are more than 20 links; with exactly 20,
      // each field is watched once.
      L->SetFieldName("F" + IntToStr(I % FieldCount));
      Links.push_back(std::move(L));
    }
  }
};

void BM_ScrollWithLinks(benchmark::State& State) {
  const int LinkCount = static_cast<int>(State.range(0));
  TScrollFixture Fx(LinkCount);
  for (auto _ : State) {
    Fx.ds->Next();
    if (Fx.ds->Eof()) {
      // The rewind runs with timing paused, so every timed iteration is a single Next; with 100000
      // records this happens about once per 100000 iterations.
      State.PauseTiming();
      Fx.ds->First();
      State.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(Fx.TextBytes);
  State.counters["links"] = LinkCount;
  // The counter holds one unit per link per Next, and kIsRate with kInvert reports time per unit:
  // 1000000 iterations with 20 links in 2 s gives 2 / 20000000 = 100 ns. It is skipped with no
  // links, where the count would be zero.
  if (LinkCount > 0)
    State.counters["ns_per_link"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * LinkCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollWithLinks)->Arg(0)->Arg(1)->Arg(20);

void BM_ScrollWholeTable(benchmark::State& State) {
  TScrollFixture Fx(FieldCount);
  for (auto _ : State) {
    for (Fx.ds->First(); !Fx.ds->Eof(); Fx.ds->Next()) {
    }
  }
  // Each iteration walks all 100000 records, so items per second equals records per second.
  State.SetItemsProcessed(State.iterations() * RecordCount);
}
BENCHMARK(BM_ScrollWholeTable)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PostEdit(benchmark::State& State) {
  auto ds = MakeTable(1000);
  TField* F = ds->FieldByName("F0");
  int N = 0;
  for (auto _ : State) {
    ds->Edit();
    // ++N gives a new value on every post, and every edit hits the same current record.
    F->SetAsInteger(++N);
    ds->Post();
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_PostEdit);

void BM_AppendPost(benchmark::State& State) {
  auto ds = MakeTable(0);
  int N = 0;
  for (auto _ : State) {
    ds->Append();
    // Only every fourth field, the integer ones, is assigned.
    for (int I = 0; I < FieldCount; I += 4) ds->GetFields()->GetFields(I)->SetAsInteger(++N);
    ds->Post();
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_AppendPost);

} // namespace
