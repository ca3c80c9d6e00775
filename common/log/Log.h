#pragma once
// Placeholder: the logging class is filled in by the engine-core work.
