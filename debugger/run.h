// Debugger::Run (debugger/debugger.h): the run loop over the machine step,
// with the null tracer when nothing is watched, else with the debugger's
// tracer (the plain handler table when only execution is watched, the
// watched one when memory is).
#pragma once
