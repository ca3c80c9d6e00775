#pragma once
/* Shared switches of the skeleton runtime's C interface: linkage and the boolean convention (int, 0 or 1). */

#ifdef __cplusplus
#define SP_C_BEGIN extern "C" {
#define SP_C_END }
#else
#define SP_C_BEGIN
#define SP_C_END
#endif
