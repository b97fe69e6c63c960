#pragma once
// The whole program's state: the emulated PC it runs on and one record per
// subsystem. main owns one Program; every test builds a fresh one.
#include "charstore/char_store.h"
#include "config/config_state.h"
#include "design/design_state.h"
#include "history/undo_history.h"
#include "params/param_state.h"
#include "platform/machine.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "transfer/transfer_state.h"

struct Program {
    explicit Program(platform::Machine& machine) : pc(machine) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Machine& pc;
    shell::ShellState shell;
    shell::Settings settings;
    charstore::CharStore chars;
    config::ConfigState config;
    transfer::TransferState transfer;
    design::DesignState design;
    params::ParamState params;
    history::History history;  // last: its steps go before the heap users above
};
