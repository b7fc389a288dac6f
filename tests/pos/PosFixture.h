#pragma once

#include "support/Logado.h"

#include <QComboBox>

// The logged-in fixture with a chain of three stores; the user works on 01 and 02.
class LogadoPos : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("INSERT INTO lojas (id_loja, razao_soc, fantasia, uf, regime) VALUES (2, 'CENTRO LTDA', 'CENTRO', 'RJ', "
             "'3'), (3, 'NORTE LTDA', 'NORTE', 'RJ', '3')");
        entra(QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
              {QStringLiteral("01"), QStringLiteral("02")});
    }
    // The log rows of a table: campo|de_para|operacao|codigo, ";"-joined.
    QString log(const QString &tabela)
    {
        return scalar("SELECT string_agg(campo || '|' || de_para || '|' || operacao || '|' || codigo, ';' "
                      "ORDER BY id_log) FROM log_alteracoes WHERE tabela = '" +
                      tabela + "'");
    }
    static void escolhe(QComboBox *c, const QString &inicio) { c->setCurrentIndex(item(c, inicio)); }
};
