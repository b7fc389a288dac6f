#include "nfe/DOVaDFe.Conversao.h"

#include <gtest/gtest.h>

TEST(Conversao, Placeholder) { EXPECT_EQ(DOVaDFe::Conversao::TipoAmbienteToStr(taHomologacao), "2"); }
