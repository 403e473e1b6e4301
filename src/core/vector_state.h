// The processor's vector registers brought back to their clean state.
//
// The program is built for baseline x86-64: its own code (strings, UTF-16, doubles) runs
// legacy SSE instructions. Some of the toolkit's code (its image fill, reached by every
// message window's icons and by painting) uses AVX and returns with the upper halves of the
// ymm registers still in use; while they are, every legacy SSE instruction pays for merging
// with them, which slows whatever the program does next by a fifth to a third. vzeroupper ends
// that state at no cost.
#pragma once

namespace core {

// vzeroupper where the processor has AVX; nothing elsewhere.
void CleanVectorState();

}  // namespace core
