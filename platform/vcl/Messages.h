/*
 * Defines the record that carries a message through a control's handlers, and the numbers and bit
 * masks those handlers test. A handler picks its case from Msg, unpacks WParam and LParam with the
 * word and shift-state helpers, and leaves its answer in Result. Framework messages start at
 * CM_BASE (0xB000) and reflected ones at CN_BASE plus the window message (0xBC00 and up). Both
 * ranges therefore lie above WM_USER and never meet the window, edit or combo box numbers below
 * it.
 */
#pragma once
// Messages of the headless window model: the message record, the classic message numbers (Win32
// values, framework messages from CM_BASE), virtual-key codes, window style bits and the shift
// state. See docs/controls-and-focus.md.

#include "vcl/TypInfo.h"
#include "vcl/Types.h"

namespace vcl {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// Msg selects the handler case. For some messages WParam and LParam carry pointers cast to
// integers, as with WM_SETTEXT and EM_REPLACESEL. Result starts at 0 and holds whatever answer the
// handler leaves for the sender.
struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// These items form the set TShiftState; only Shift, Ctrl and Alt fit in key data, and only Shift,
// Ctrl and the three buttons fit in mouse flags.
VCL_ENUM(TShiftStateItem, uint8_t, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
VCL_SET_TYPEINFO(TShiftState, TShiftStateItem)

// Window messages (Win32 numbers).
constexpr Cardinal WM_NULL = 0x0000;
constexpr Cardinal WM_CREATE = 0x0001;
constexpr Cardinal WM_DESTROY = 0x0002;
constexpr Cardinal WM_MOVE = 0x0003;
constexpr Cardinal WM_SIZE = 0x0005;
constexpr Cardinal WM_ACTIVATE = 0x0006;
constexpr Cardinal WM_SETFOCUS = 0x0007;
constexpr Cardinal WM_KILLFOCUS = 0x0008;
constexpr Cardinal WM_ENABLE = 0x000A;
constexpr Cardinal WM_SETTEXT = 0x000C; // LParam: const String*
constexpr Cardinal WM_GETTEXT = 0x000D; // LParam: String* receiving the text
// The edit controls answer with the String's size, that is its count of code units.
constexpr Cardinal WM_GETTEXTLENGTH = 0x000E;
constexpr Cardinal WM_PAINT = 0x000F;
constexpr Cardinal WM_CLOSE = 0x0010;
constexpr Cardinal WM_ERASEBKGND = 0x0014;
constexpr Cardinal WM_SHOWWINDOW = 0x0018;
constexpr Cardinal WM_CANCELMODE = 0x001F;
constexpr Cardinal WM_SETCURSOR = 0x0020;
constexpr Cardinal WM_NEXTDLGCTL = 0x0028;
// Sent before dialog navigation claims a key; the answer is a mask of the DLGC_ values below.
constexpr Cardinal WM_GETDLGCODE = 0x0087;
constexpr Cardinal WM_NCPAINT = 0x0085;
constexpr Cardinal WM_KEYDOWN = 0x0100;
constexpr Cardinal WM_KEYUP = 0x0101;
constexpr Cardinal WM_CHAR = 0x0102;
constexpr Cardinal WM_SYSKEYDOWN = 0x0104;
constexpr Cardinal WM_SYSKEYUP = 0x0105;
constexpr Cardinal WM_SYSCHAR = 0x0106;
constexpr Cardinal WM_COMMAND = 0x0111;
constexpr Cardinal WM_TIMER = 0x0113;
constexpr Cardinal WM_MOUSEMOVE = 0x0200;
constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
constexpr Cardinal WM_LBUTTONUP = 0x0202;
constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
constexpr Cardinal WM_RBUTTONUP = 0x0205;
constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
constexpr Cardinal WM_MBUTTONUP = 0x0208;
constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
constexpr Cardinal WM_CUT = 0x0300;
constexpr Cardinal WM_COPY = 0x0301;
constexpr Cardinal WM_PASTE = 0x0302;
constexpr Cardinal WM_CLEAR = 0x0303;
constexpr Cardinal WM_UNDO = 0x0304;
// The first number free for application messages; every window message defined above lies below
// it.
constexpr Cardinal WM_USER = 0x0400;

// Edit control messages (Win32 numbers), for the edit controls.
constexpr Cardinal EM_GETSEL = 0x00B0;
// WParam is the selection start and LParam the end; the edit control reads both as signed ints.
constexpr Cardinal EM_SETSEL = 0x00B1;
constexpr Cardinal EM_GETMODIFY = 0x00B8;
constexpr Cardinal EM_SETMODIFY = 0x00B9;
// LParam must point to the replacement String: the edit control dereferences it without a null
// check.
constexpr Cardinal EM_REPLACESEL = 0x00C2;
// WParam is the maximum length; TCustomEdit::SetMaxLength sends 0 for a negative limit.
constexpr Cardinal EM_LIMITTEXT = 0x00C5;
constexpr Cardinal EM_CANUNDO = 0x00C6;
constexpr Cardinal EM_UNDO = 0x00C7;
constexpr Cardinal EM_EMPTYUNDOBUFFER = 0x00CD;
// A nonzero WParam makes the text read-only, and zero makes it editable again.
constexpr Cardinal EM_SETREADONLY = 0x00CF;

// Combo box messages (Win32 numbers).
constexpr Cardinal CB_GETCURSEL = 0x0147;
// WParam is the index; -1 or any index outside the list clears the selection.
constexpr Cardinal CB_SETCURSEL = 0x014E;
// A nonzero WParam opens the list and zero closes it.
constexpr Cardinal CB_SHOWDROPDOWN = 0x014F;
constexpr Cardinal CB_GETDROPPEDSTATE = 0x0157;

// Answers of WM_GETDLGCODE: which keys a control keeps instead of leaving them to the dialog
// navigation of its form.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Shares the bit of DLGC_WANTALLKEYS, so a returned mask cannot tell the two apart.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// Framework messages (the classic numbering from CM_BASE). CM_GETDATALINK belongs to the
// data-access library (vcldb/DB.h).
constexpr Cardinal CM_BASE = 0xB000;
// The offsets from CM_BASE have gaps. Handlers compare exact numbers, so a new message needs an
// offset that is not used yet.
constexpr Cardinal CM_ACTIVATE = CM_BASE + 0;
constexpr Cardinal CM_DEACTIVATE = CM_BASE + 1;
constexpr Cardinal CM_GOTFOCUS = CM_BASE + 2;
constexpr Cardinal CM_LOSTFOCUS = CM_BASE + 3;
constexpr Cardinal CM_CANCELMODE = CM_BASE + 4;
constexpr Cardinal CM_DIALOGKEY = CM_BASE + 5;
constexpr Cardinal CM_DIALOGCHAR = CM_BASE + 6;
constexpr Cardinal CM_FOCUSCHANGED = CM_BASE + 7; // LParam: the control that gained the focus
constexpr Cardinal CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr Cardinal CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr Cardinal CM_HITTEST = CM_BASE + 10;
constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 11;
constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr Cardinal CM_COLORCHANGED = CM_BASE + 13;
constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
constexpr Cardinal CM_CURSORCHANGED = CM_BASE + 15;
// Labels refit and repaint on this message.
constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
constexpr Cardinal CM_BUTTONPRESSED = CM_BASE + 24;
constexpr Cardinal CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr Cardinal CM_ENTER = CM_BASE + 26;
constexpr Cardinal CM_EXIT = CM_BASE + 27;
constexpr Cardinal CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr Cardinal CM_RELEASE = CM_BASE + 33;
constexpr Cardinal CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr Cardinal CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr Cardinal CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr Cardinal CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr Cardinal CM_CHILDKEY = CM_BASE + 46; // WParam: key, LParam: the control the key went to
constexpr Cardinal CM_RECREATEWND = CM_BASE + 51;
constexpr Cardinal CM_INVALIDATE = CM_BASE + 52;
constexpr Cardinal CM_CONTROLCHANGE = CM_BASE + 54;
constexpr Cardinal CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr Cardinal CM_PARENTBIDIMODECHANGED = CM_BASE + 61;

// Messages the framework reflects back to the control they concern.
constexpr Cardinal CN_BASE = 0xBC00;
// Each reflected number is CN_BASE plus the original, e.g. CN_KEYDOWN = 0xBC00 + 0x0100 = 0xBD00,
// so subtracting CN_BASE gives back the window message.
constexpr Cardinal CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr Cardinal CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr Cardinal CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr Cardinal CN_CHAR = CN_BASE + WM_CHAR;
constexpr Cardinal CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;

// Mouse key flags in the WParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
// No flag here stands for Alt, so mouse messages cannot report it.
constexpr WPARAM MK_MBUTTON = 0x0010;

// Each half is cut to 16 bits, Lo low and Hi high. For example, MakeLParam(-5, 10): 0xFFFB |
// (0x000A << 16) = 0x000AFFFB.
constexpr LPARAM MakeLParam(int Lo, int Hi) {
  return static_cast<LPARAM>((static_cast<uint32_t>(Hi & 0xFFFF) << 16) | static_cast<uint32_t>(Lo & 0xFFFF));
}
// Sign-extends the low 16 bits, so 0x000AFFFB gives -5 and coordinates left of the client area
// come back negative. Values outside -32768..32767 wrap around.
constexpr int LoWordSigned(LPARAM L) { return static_cast<int16_t>(static_cast<uint32_t>(L) & 0xFFFF); }
// Takes bits 16 to 31 as a signed 16-bit value; any bits above 31 are ignored.
constexpr int HiWordSigned(LPARAM L) {
  return static_cast<int16_t>((static_cast<uint32_t>(L) >> 16) & 0xFFFF);
}

// Key data (the LParam of key and character messages). Bits 0-15 repeat count, 29 the Alt key,
// 30 the previous key state, 31 the transition (key released). There is no global keyboard, so
// the otherwise reserved bits 25 and 26 carry Shift and Ctrl.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM{1} << 29;
constexpr LPARAM KF_SHIFT_BIT = LPARAM{1} << 25;
constexpr LPARAM KF_CTRL_BIT = LPARAM{1} << 26;
// The transition bit. ShiftStateToKeyData sets it together with bit 30 for a key release.
constexpr LPARAM KF_UP_BIT = LPARAM{1} << 31;
// KeyUp adds the release bits; the repeat count is always 1.
LPARAM ShiftStateToKeyData(TShiftState Shift, bool KeyUp = false);
TShiftState KeyDataToShiftState(LPARAM KeyData);
// Mouse flags carry no Alt, so the result never contains ssAlt.
TShiftState MouseKeysToShiftState(WPARAM Keys);
WPARAM ShiftStateToMouseKeys(TShiftState Shift);

// Virtual-key codes. Digits and letters are their ASCII codes ('0'..'9', 'A'..'Z').
constexpr Word VK_LBUTTON = 0x01;
constexpr Word VK_RBUTTON = 0x02;
constexpr Word VK_CANCEL = 0x03;
constexpr Word VK_MBUTTON = 0x04;
constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_CLEAR = 0x0C;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
// The Alt key.
constexpr Word VK_MENU = 0x12;
constexpr Word VK_PAUSE = 0x13;
constexpr Word VK_CAPITAL = 0x14;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_SELECT = 0x29;
constexpr Word VK_PRINT = 0x2A;
constexpr Word VK_EXECUTE = 0x2B;
constexpr Word VK_SNAPSHOT = 0x2C;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_HELP = 0x2F;
constexpr Word VK_LWIN = 0x5B;
constexpr Word VK_RWIN = 0x5C;
constexpr Word VK_APPS = 0x5D;
// The keypad digits are consecutive, so VK_NUMPAD0 + n is the key for digit n.
constexpr Word VK_NUMPAD0 = 0x60;
constexpr Word VK_NUMPAD1 = 0x61;
constexpr Word VK_NUMPAD2 = 0x62;
constexpr Word VK_NUMPAD3 = 0x63;
constexpr Word VK_NUMPAD4 = 0x64;
constexpr Word VK_NUMPAD5 = 0x65;
constexpr Word VK_NUMPAD6 = 0x66;
constexpr Word VK_NUMPAD7 = 0x67;
constexpr Word VK_NUMPAD8 = 0x68;
constexpr Word VK_NUMPAD9 = 0x69;
constexpr Word VK_MULTIPLY = 0x6A;
constexpr Word VK_ADD = 0x6B;
constexpr Word VK_SEPARATOR = 0x6C;
constexpr Word VK_SUBTRACT = 0x6D;
constexpr Word VK_DECIMAL = 0x6E;
constexpr Word VK_DIVIDE = 0x6F;
// The function keys are consecutive, so Fn is VK_F1 + n - 1.
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;
constexpr Word VK_NUMLOCK = 0x90;
constexpr Word VK_SCROLL = 0x91;
constexpr Word VK_LSHIFT = 0xA0;
constexpr Word VK_RSHIFT = 0xA1;
constexpr Word VK_LCONTROL = 0xA2;
constexpr Word VK_RCONTROL = 0xA3;
constexpr Word VK_LMENU = 0xA4;
constexpr Word VK_RMENU = 0xA5;
constexpr Word VK_OEM_1 = 0xBA; // ;:
constexpr Word VK_OEM_PLUS = 0xBB;
constexpr Word VK_OEM_COMMA = 0xBC;
constexpr Word VK_OEM_MINUS = 0xBD;
constexpr Word VK_OEM_PERIOD = 0xBE;
constexpr Word VK_OEM_2 = 0xBF; // /?
constexpr Word VK_OEM_3 = 0xC0; // `~
constexpr Word VK_OEM_4 = 0xDB; // [{
constexpr Word VK_OEM_5 = 0xDC; // backslash |
constexpr Word VK_OEM_6 = 0xDD; // ]}
constexpr Word VK_OEM_7 = 0xDE; // '"

// Window style bits (Win32 values).
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Equals WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so a bare bit test also matches a
// style that has only one of them. Compare the masked value to test for the full caption.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// WS_MINIMIZEBOX uses the same bit as WS_GROUP, and WS_MAXIMIZEBOX the same as WS_TABSTOP, so the
// style bit alone cannot tell which is meant.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
// The edit and combo box controls use this edge in place of WS_BORDER when Ctl3D is on.
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
constexpr DWORD WS_EX_RTLREADING = 0x00002000;
constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

// Zero, so left alignment is simply the absence of ES_RIGHT and ES_CENTER; a test of Style &
// ES_LEFT is never true.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Equals CBS_SIMPLE | CBS_DROPDOWN, so the kind of combo box is the value of the low two bits, not
// any single bit.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
// TCustomComboBox always combines the owner-draw bits with CBS_DROPDOWNLIST.
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// Window class styles.
constexpr DWORD CS_VREDRAW = 0x0001;
constexpr DWORD CS_HREDRAW = 0x0002;
constexpr DWORD CS_DBLCLKS = 0x0008;

} // namespace vcl
