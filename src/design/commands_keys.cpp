#include "design/commands_keys.h"

#include "design/commands_cursor.h"
#include "design/commands_line.h"
#include "design/commands_size.h"
#include "design/commands_view.h"
#include "design/image_operations.h"
#include "design/menus.h"
#include "design/status_lines.h"
#include "platform/keyboard.h"
#include "shell/program.h"

namespace design {

namespace {

using Op = ImageOperation;
using Kind = charstore::ConversionKind;
constexpr char kEnter = static_cast<char>(platform::kEnter);
constexpr char kEsc = static_cast<char>(platform::kEsc);
constexpr uint8_t kParameterScreenKey = platform::scan::kF5;  // "?"

void toggle_write(Program& program) {
    Mode& mode = program.design.commands.mode;
    if (mode != Mode::kWrite) {
        mode = Mode::kWrite;
        show_status_line(program, kInsLine, "Ins=", "Neutral");
    } else {
        mode = Mode::kNeutral;
        show_status_line(program, kInsLine, "Ins=Write", "");
    }
}

void toggle_erase(Program& program) {
    Mode& mode = program.design.commands.mode;
    if (mode != Mode::kErase) {
        mode = Mode::kErase;
        show_status_line(program, kDelLine, "Del=", "Neutral");
    } else {
        mode = Mode::kNeutral;
        show_status_line(program, kDelLine, "Del=Erase", "");
    }
}

// "+" and "-": one pass in Write or Erase mode.
void once(Program& program, Mode mode) {
    CommandState& s = program.design.commands;
    if (s.mode != Mode::kNeutral) show_menu(program, Menu::kShortModeHints);
    s.mode = mode;
    s.one_shot = true;
}

// A command that acts at once: blank hints, the action, then a fresh command line.
template <typename Action>
void immediate(Program& program, Action action) {
    show_menu(program, Menu::kBlankHints);
    action();
    reset_command_line(program);
    show_menu(program, Menu::kModeHints);
}

// The command letters of the two-letter commands, with the menu each one shows.
bool command_menu(char letter, Menu& menu) {
    switch (letter) {
        case 'C': menu = Menu::kColumnCommands; return true;
        case 'R': menu = Menu::kRowCommands; return true;
        case 'V': menu = Menu::kViewCommands; return true;
        case 'S': menu = Menu::kShiftCommands; return true;
        case 'P': menu = Menu::kFlipCommands; return true;
        case 'T': menu = Menu::kTrimCommands; return true;
        case 'E': menu = Menu::kExpandCommands; return true;
        case 'W': menu = Menu::kReduceCommands; return true;
        case 'Z': menu = Menu::kClearQuestion; return true;
        case 'M': menu = Menu::kResizeCommands; return true;
        default: return false;
    }
}

void column_command(Program& program, char sub) {
    switch (sub) {
        case 'L': perform_image_operation(program, Op::kExchangeColumnLeft); break;
        case 'R': perform_image_operation(program, Op::kExchangeColumnRight); break;
        case 'U': perform_image_operation(program, Op::kColumnUp); break;
        case 'D': perform_image_operation(program, Op::kColumnDown); break;
        case 'I': perform_image_operation(program, Op::kInsertColumns); break;
        case 'N': perform_image_operation(program, Op::kDeleteColumns); break;
        case 'C': perform_image_operation(program, Op::kClearColumn); break;
        case 'F': perform_image_operation(program, Op::kFillColumn); break;
        case 'W': set_width(program); break;
        case 'X': cursor_to_column(program); break;
        case 'O': set_left_offset(program); break;
        default: break;
    }
}

void row_command(Program& program, char sub) {
    switch (sub) {
        case 'L': perform_image_operation(program, Op::kRowLeft); break;
        case 'R': perform_image_operation(program, Op::kRowRight); break;
        case 'U': perform_image_operation(program, Op::kExchangeRowUp); break;
        case 'D': perform_image_operation(program, Op::kExchangeRowDown); break;
        case 'I': perform_image_operation(program, Op::kInsertRows); break;
        case 'N': perform_image_operation(program, Op::kDeleteRows); break;
        case 'C': perform_image_operation(program, Op::kClearRow); break;
        case 'F': perform_image_operation(program, Op::kFillRow); break;
        case 'H': set_height(program); break;
        case 'Y': cursor_to_row(program); break;
        case 'O': set_top_offset(program); break;
        default: break;
    }
}

void view_command(Program& program, char sub) {
    switch (sub) {
        case 'L': scroll_window(program, ScrollDirection::kLeft); break;
        case 'R': scroll_window(program, ScrollDirection::kRight); break;
        case 'U': scroll_window(program, ScrollDirection::kUp); break;
        case 'D': scroll_window(program, ScrollDirection::kDown); break;
        case 'N': step_code(program, CodeStep::kNext); break;
        case 'P': step_code(program, CodeStep::kPreceding); break;
        default: break;
    }
}

void shift_command(Program& program, char sub) {
    switch (sub) {
        case 'L': perform_image_operation(program, Op::kShiftLeft); break;
        case 'R': perform_image_operation(program, Op::kShiftRight); break;
        case 'U': perform_image_operation(program, Op::kShiftUp); break;
        case 'D': perform_image_operation(program, Op::kShiftDown); break;
        default: break;
    }
}

// The two-way commands: "L" for left-right, "T" for top-bottom.
void two_way_command(Program& program, char sub, Kind left_right, Kind top_bottom) {
    if (sub == 'L') size_change(program, left_right);
    if (sub == 'T') size_change(program, top_bottom);
}

void two_letter_command(Program& program, char letter, char sub) {
    switch (letter) {
        case 'C': column_command(program, sub); break;
        case 'R': row_command(program, sub); break;
        case 'V': view_command(program, sub); break;
        case 'S': shift_command(program, sub); break;
        case 'P':
            if (sub == 'L') perform_image_operation(program, Op::kFlipLeftRight);
            if (sub == 'T') perform_image_operation(program, Op::kFlipTopBottom);
            break;
        case 'T': two_way_command(program, sub, Kind::kTrimWidth, Kind::kTrimHeight); break;
        case 'E': two_way_command(program, sub, Kind::kExpandWidth, Kind::kExpandHeight); break;
        case 'W': two_way_command(program, sub, Kind::kReduceWidth, Kind::kReduceHeight); break;
        case 'M':
            if (sub == 'A' || sub == 'B') {
                show_menu(program, Menu::kBlankHints);
                size_change(program, sub == 'A' ? Kind::kResizeA : Kind::kResizeB);
            }
            break;
        case 'Z':
            if (sub == 'Y') perform_image_operation(program, Op::kClear);
            break;
        default: break;
    }
}

}  // namespace

void leave_design_screen(Program& program, uint8_t pending_key) {
    DesignState& d = program.design;
    program.shell.pending_key = pending_key;
    d.commands.leave = true;
    d.commands.mode = Mode::kNeutral;
    d.origin_column = d.origin_row = 0;
}

void extended_key(Program& program, uint8_t code) {
    namespace scan = platform::scan;
    switch (code) {
        case scan::kLeft: move_cursor(program, -1, 0); break;
        case scan::kRight: move_cursor(program, 1, 0); break;
        case scan::kUp: move_cursor(program, 0, -1); break;
        case scan::kDown: move_cursor(program, 0, 1); break;
        case scan::kHome: move_cursor(program, -1, -1); break;
        case scan::kEnd: move_cursor(program, -1, 1); break;
        case scan::kPgUp: move_cursor(program, 1, -1); break;
        case scan::kPgDn: move_cursor(program, 1, 1); break;
        case scan::kIns: toggle_write(program); break;
        case scan::kDel: toggle_erase(program); break;
        case platform::kEnter:
            program.design.commands.mode = Mode::kNeutral;
            show_menu(program, Menu::kShortModeHints);
            break;
        default:
            if (code >= scan::kF1 && code <= scan::kF10) leave_design_screen(program, code);
            break;
    }
}

void first_key(Program& program, char key) {
    CommandState& s = program.design.commands;
    if (key != kEnter && key != kEsc && key != '+' && key != '-') {
        s.mode = s.previous_mode = Mode::kNeutral;
        show_status_line(program, kModeLine, "Mode=Neutral", "");
        s.command_letter = key;
        show_command_line(program);
    }
    Menu menu = Menu::kMainCommands;
    switch (key) {
        case kEsc: leave_design_screen(program, kParameterScreenKey); return;
        case kEnter:
            s.mode = Mode::kNeutral;
            show_status_line(program, kDelLine, "Del=Erase", "");
            show_status_line(program, kInsLine, "Ins=Write", "");
            reset_command_line(program);
            return;
        case '+': once(program, Mode::kWrite); return;
        case '-': once(program, Mode::kErase); return;
        case 'F':
            immediate(program, [&] { perform_image_operation(program, Op::kAreaFill); });
            return;
        case 'I':
            immediate(program, [&] { perform_image_operation(program, Op::kInvert); });
            return;
        case 'N': immediate(program, [&] { size_change(program, Kind::kNormalize); }); return;
        case 'O': immediate(program, [&] { size_change(program, Kind::kRotate); }); return;
        case 'C':
        case 'R':
            show_menu(program, key == 'C' ? Menu::kColumnCommands : Menu::kRowCommands);
            show_menu(program, Menu::kCountHints);
            return;
        default:
            // The other command letters show their menu; a blank leaves nothing pending;
            // any other letter stays pending, without a menu, until Esc.
            if (command_menu(key, menu)) {
                show_menu(program, menu);
                show_menu(program, Menu::kBlankHints);
            }
            return;
    }
}

void pending_command_key(Program& program, char key) {
    CommandState& s = program.design.commands;
    if (key == kEsc) {
        reset_command_line(program);
        show_menu(program, Menu::kModeHints);
        return;
    }
    if (key == '+' || key == '-') {
        s.count_sign = key;
        show_command_line(program);
        return;
    }
    s.sub_command = key;
    show_command_line(program);
    Menu menu = Menu::kMainCommands;
    if (!command_menu(s.command_letter, menu)) return;  // no command: stays pending
    two_letter_command(program, s.command_letter, key);
    reset_command_line(program);
    show_menu(program, Menu::kModeHints);
}

}  // namespace design
