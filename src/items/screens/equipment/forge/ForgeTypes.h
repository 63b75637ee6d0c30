#pragma once

// The forge's component types and the handlers its templates wire.
void RegisterForgeTypes();
