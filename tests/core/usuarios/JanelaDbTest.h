#pragma once

#include "support/Logado.h"

// The users windows' tests: the administrator logged in on store 01.
using JanelaDbTest = testsupport::Logado;
