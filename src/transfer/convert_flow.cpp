#include "transfer/convert_flow.h"

#include <string>

#include "charstore/character_table.h"
#include "charstore/conversions.h"
#include "config/config_file.h"
#include "config/prepare.h"
#include "config/variables.h"
#include "platform/machine.h"
#include "state/program.h"
#include "toolkit/reports.h"
#include "loadsave/load_flow.h"
#include "loadsave/save_flow.h"

namespace transfer {

namespace {

bool needs_configuration(char option) { return option >= '1' && option <= '4'; }

// Moves what was reported so far, and the configuration's warnings, into the
// outcome; true when nothing but warnings was.
bool nothing_reported(Program& program, ConversionOutcome& outcome) {
    const std::vector<std::string> warnings = toolkit::take_warnings(program);
    outcome.messages.insert(outcome.messages.end(), warnings.begin(), warnings.end());
    const std::vector<std::string> lines = toolkit::take_reported_lines(program);
    outcome.messages.insert(outcome.messages.end(), lines.begin(), lines.end());
    return lines.empty();
}

// Why a load or save was abandoned: with no key to give, only a warning does it.
std::string abandoned(const Program& program, const std::string& what) {
    if (!program.shell.reports.warned) return "The " + what + " was abandoned.";
    return "The " + what + " was abandoned at the warning; --accept-warnings goes on all the same.";
}

bool fail(ConversionOutcome& outcome, std::string message) {
    outcome.messages.push_back(std::move(message));
    return false;
}

// The program as it starts, without screens: character 0 blank, the variables
// mirrored, the built-in configuration in force.
void start_fresh(Program& program) {
    program.shell.reports.mode = shell::ReportMode::kBatch;
    charstore::start_up_characters(program);
    config::clear_variables(program);
    config::parameters_to_variables(program);
}

// Reads and prepares the configuration, as choosing it as CF does.
bool use_configuration(Program& program, const std::string& path, ConversionOutcome& outcome) {
    program.settings.cf = path;
    config::read_configuration_file(program, config::CompactCopy::kKeepInMemory);
    config::prepare_configuration(program);
    const bool clean = nothing_reported(program, outcome);
    if (!program.config.loaded)
        return fail(outcome, "The configuration " + path + " cannot be read.");
    return clean;
}

// The CC command's effect: the code's character becomes current, or a blank one of
// the current format is made for it.
bool use_code(Program& program, uint16_t code, ConversionOutcome& outcome) {
    if (charstore::select(program, code)) return true;
    if (charstore::prepare(program, charstore::ConversionKind::kSameFormat)) {
        const uint16_t previous = charstore::current_code(program.chars.ws);
        charstore::set_current_code(program.chars.ws, code);
        if (charstore::create_blank_character(program)) return true;
        charstore::set_current_code(program.chars.ws, previous);
    }
    toolkit::report(program, toolkit::kValueTooLarge);
    nothing_reported(program, outcome);
    return false;
}

bool load_input(Program& program, const ConversionRequest& request, ConversionOutcome& outcome) {
    const uint32_t created_before = program.chars.created;
    const loadsave::LoadResult loaded =
        loadsave::load_font(program, static_cast<uint16_t>(request.load_option), request.input);
    const bool clean = nothing_reported(program, outcome);
    switch (loaded.status) {
        case loadsave::LoadStatus::kCannotOpen:
            return fail(outcome, "The input file " + request.input + " cannot be opened (error " +
                                     std::to_string(loaded.io_error) + ").");
        case loadsave::LoadStatus::kCharacterNotFound: return fail(outcome, loaded.message);
        case loadsave::LoadStatus::kAbandoned: return fail(outcome, abandoned(program, "load"));
        case loadsave::LoadStatus::kLoaded: break;
    }
    if (loaded.io_error != 0)
        return fail(outcome, "Completed with error ioresult: " + std::to_string(loaded.io_error));
    if (!clean) return false;
    if (request.load_option == '1' && program.chars.created == created_before)
        return fail(outcome, "No character was read from " + request.input + ".");
    return true;
}

bool save_output(Program& program, const ConversionRequest& request, ConversionOutcome& outcome) {
    program.settings.fo = request.output;
    const loadsave::SaveResult saved =
        loadsave::save_font(program, static_cast<uint16_t>(request.save_option), request.backup);
    const bool clean = nothing_reported(program, outcome);
    switch (saved.status) {
        case loadsave::SaveStatus::kSaved: return clean;
        case loadsave::SaveStatus::kCannotCreate:
            return fail(outcome, "The output file " + request.output +
                                     " cannot be created (error " + std::to_string(saved.io_error) +
                                     ").");
        case loadsave::SaveStatus::kAbandoned: return fail(outcome, abandoned(program, "save"));
        case loadsave::SaveStatus::kRefused:
            return fail(outcome, "Nothing was saved: the output and its backup are as they were.");
        case loadsave::SaveStatus::kFailed:
        case loadsave::SaveStatus::kNotRegularFile:
        case loadsave::SaveStatus::kOldFileUnreadable: break;
    }
    return fail(outcome, saved.message);
}

bool run_steps(Program& program, const ConversionRequest& request, ConversionOutcome& outcome) {
    start_fresh(program);
    if (needs_configuration(request.load_option) &&
        !use_configuration(program, request.from_configuration, outcome))
        return false;
    // The code is current for a load of one character (option 4 reads it, 5 to 7
    // fill it), and after a load of the font or a part of it, as a person would
    // choose it then on the codes screen.
    const bool one_character = request.load_option >= '4';
    if (request.code && one_character && !use_code(program, *request.code, outcome)) return false;
    if (!load_input(program, request, outcome)) return false;
    if (request.code && !one_character && !use_code(program, *request.code, outcome)) return false;
    // The same configuration stays in force, as it does on the screens.
    if (needs_configuration(request.save_option) &&
        (!program.config.loaded || request.to_configuration != request.from_configuration) &&
        !use_configuration(program, request.to_configuration, outcome))
        return false;
    return save_output(program, request, outcome);
}

}  // namespace

ConversionOutcome convert_font(Program& program, const ConversionRequest& request) {
    ConversionOutcome outcome;
    try {
        outcome.converted = run_steps(program, request, outcome);
    } catch (const platform::SessionEnd& end) {
        // A key read ends a session here, as no key can come, or the time limit does.
        nothing_reported(program, outcome);
        outcome.timed_out = end.exit_status == kConversionTimedOut;
        fail(outcome, outcome.timed_out
                          ? "The conversion stopped at the time limit (--timeout): the "
                            "configuration did not come to its end."
                          : "The conversion stopped: it waited for a key.");
        outcome.converted = false;
    }
    return outcome;
}

}  // namespace transfer
