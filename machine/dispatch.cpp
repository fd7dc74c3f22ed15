/*
 * Instantiates the 512-handler dispatch table over the memory-map access policy.
 */
#include "machine/dispatch.h"

constinit const DispatchTable kDispatch = MakeDispatchTable<MachineMemory, kDispatch>();
