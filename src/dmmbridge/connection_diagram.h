// The connection picture of the six front sockets: which sockets a measurement uses, the
// leads to the wires of the pair, the straps at the far end and the line.
#pragma once

#include <cstdint>

// Bit (5 - i) of the mask marks socket row i as used; bits 6, 7 and 8 draw the straps joining
// the leads of C and D, of A and B, and of A, B and earth. wire 'a' or 'b' marks that lead, '2'
// draws the sockets of line L2.
void drawConnectionDiagram(int x, std::uint8_t y, std::uint16_t mask, char wire);
