#pragma once

#include "support/Logado.h"

// Two accounts, two history codes, one link of the first bank, one revenue and one expense category.
class ContasFixture : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        dm.failureDelayMs = 0;
        exec("INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', '00123', 'CENTRO', "
             "'00000012345', '', '', '0'), "
             "('0341.00050.00000000777', '0341', 'ITAU', '00050', 'PAULISTA', '00000000777', '', '', '0');"
             "INSERT INTO bco_lanctos VALUES ('TRF1', 'TRANSFERENCIA'), ('TAR1', 'TARIFA BANCARIA');"
             "INSERT INTO bco_link VALUES ('0001101', '0001', '101', 'TAR1', 'TAR PACOTE', 'D');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.01.01', 'VENDAS A VISTA');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ALUGUEL')");
        dialogs.clear();
    }

    // Rows of a statement, columns joined by "|".
    QStringList linhas(const QString &sql)
    {
        const QString t = scalar("SELECT string_agg(l, ';' ORDER BY l) FROM (" + sql + ") AS x(l)");
        return t.isEmpty() ? QStringList() : t.split(u';');
    }
};
