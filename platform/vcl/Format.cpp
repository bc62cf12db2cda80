/*
 * Expands a template: literal text is copied, "%%" gives a percent sign, and each directive
 * %[index:][-][width][.precision]type consumes the argument at a cursor, which an index resets. A
 * missing argument, a wrong argument kind, an unknown type or a trailing '%' throws EConvertError
 * through BadFormat. Float types go to FormatFloatDirective with the directive's precision.
 */
#include "vcl/SysUtils.h"

namespace vcl {

String FormatFloatDirective(char Type, Extended Value, int Precision, const TFormatSettings& FS);

namespace {
[[noreturn]] void BadFormat(const String& Fmt) {
  throw EConvertError("Format '" + Fmt + "' invalid or incompatible with argument");
}
} // namespace

String Format(const String& Fmt, std::initializer_list<TFormatArg> Args, const TFormatSettings& FS) {
  const TFormatArg* A = Args.begin();
  const size_t Count = Args.size();
  size_t Next = 0;
  String Out;
  Out.reserve(Fmt.size() + 16);
  auto Arg = [&](size_t Index) -> const TFormatArg& {
    if (Index >= Count) BadFormat(Fmt);
    return A[Index];
  };
  // Reads a width or precision as digits, as '*' taking the next argument (which must be an
  // integer), or as -1 when neither is present.
  auto Number = [&](size_t& I) -> int { // digits or '*'
    if (I < Fmt.size() && Fmt[I] == '*') {
      ++I;
      const TFormatArg& W = Arg(Next++);
      if (W.Kind() != TFormatArg::TKind::Integer) BadFormat(Fmt);
      return static_cast<int>(W.AsInt());
    }
    int N = -1;
    while (I < Fmt.size() && Fmt[I] >= '0' && Fmt[I] <= '9') N = (N < 0 ? 0 : N * 10) + (Fmt[I++] - '0');
    return N;
  };
  for (size_t I = 0; I < Fmt.size(); ++I) {
    if (Fmt[I] != '%') {
      Out += Fmt[I];
      continue;
    }
    if (++I >= Fmt.size()) BadFormat(Fmt);
    if (Fmt[I] == '%') {
      Out += '%';
      continue;
    }
    // %[index:][-][width][.precision]type
    size_t J = I;
    size_t Index = 0;
    while (J < Fmt.size() && Fmt[J] >= '0' && Fmt[J] <= '9')
      Index = Index * 10 + static_cast<size_t>(Fmt[J++] - '0');
    if (J < Fmt.size() && Fmt[J] == ':') {
      Next = Index;
      I = J + 1;
    }
    bool Left = false;
    if (I < Fmt.size() && Fmt[I] == '-') {
      Left = true;
      ++I;
    }
    int Width = Number(I);
    int Prec = -1;
    if (I < Fmt.size() && Fmt[I] == '.') {
      ++I;
      Prec = Number(I);
      // A point without digits means precision 0.
      if (Prec < 0) Prec = 0;
    }
    if (I >= Fmt.size()) BadFormat(Fmt);
    // Setting bit 0x20 lowercases ASCII letters, so "%D" acts like "%d".
    char Type = static_cast<char>(Fmt[I] | 0x20);
    const TFormatArg& V = Arg(Next++);
    String S;
    switch (Type) {
    case 'd':
    case 'u':
    case 'x': {
      if (V.Kind() != TFormatArg::TKind::Integer) BadFormat(Fmt);
      Int64 N = V.AsInt();
      bool Neg = false;
      if (Type == 'x')
        S = IntToHex(N, 0);
      else if (Type == 'u' || V.IsUnsigned()) {
        // 'u' on a signed argument uses its low 32 bits, so -1 prints 4294967295.
        uint64_t U = static_cast<uint64_t>(Type == 'u' && !V.IsUnsigned() ? static_cast<uint32_t>(N) : N);
        do {
          S.insert(S.begin(), static_cast<char>('0' + U % 10));
          U /= 10;
        } while (U);
      } else {
        S = IntToStr(N);
        if (N < 0) {
          Neg = true;
          S.erase(0, 1);
        }
      }
      // Zeros go between the sign and the digits: "%.4d" with -7 gives "-0007".
      if (Prec > 0 && static_cast<int>(S.size()) < Prec)
        S.insert(0, static_cast<size_t>(Prec) - S.size(), '0');
      if (Neg) S.insert(S.begin(), '-');
      break;
    }
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm': {
      Extended F;
      if (V.Kind() == TFormatArg::TKind::Float)
        F = V.AsFloat();
      else if (V.Kind() == TFormatArg::TKind::Currency)
        F = V.AsCurrency().ToExtended();
      else
        BadFormat(Fmt);
      S = FormatFloatDirective(Type, F, Prec, FS);
      break;
    }
    case 's':
      if (V.Kind() != TFormatArg::TKind::Text) BadFormat(Fmt);
      S = V.AsText();
      // For %s, precision cuts the text to that many characters.
      if (Prec >= 0 && static_cast<size_t>(Prec) < S.size()) S.resize(static_cast<size_t>(Prec));
      break;
    case 'p':
      if (V.Kind() != TFormatArg::TKind::Integer) BadFormat(Fmt);
      // Pointers print as 16 hex digits.
      S = IntToHex(V.AsInt(), 16);
      break;
    default:
      BadFormat(Fmt);
    }
    // Width pads with spaces on the left, or on the right after '-'; longer text is never cut.
    if (Width > 0 && static_cast<int>(S.size()) < Width) {
      if (Left)
        S.append(static_cast<size_t>(Width) - S.size(), ' ');
      else
        S.insert(0, static_cast<size_t>(Width) - S.size(), ' ');
    }
    Out += S;
  }
  return Out;
}

String Format(const String& Fmt, std::initializer_list<TFormatArg> Args) {
  return Format(Fmt, Args, FormatSettings);
}

} // namespace vcl
