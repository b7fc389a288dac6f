#pragma once

#include "platform/sys/Money.h"

// Rounding to 0..4 decimals by ABNT NBR 5891: a dropped part above half rounds the magnitude up, below half
// truncates, and exactly half rounds to the even last kept digit. The tolerance of 0.00001 is finer than a
// ten-thousandth, so on money values only an exact half is a tie.
Money RoundABNT(Money value, int decimals);
