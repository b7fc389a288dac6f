#pragma once

#include "support/Logado.h"

#include <QStringList>

namespace testsupport
{
// The cards fixture: stores 01 and 02 (the user may use both), two revenue categories, the account of bank 0001 and
// one history code; operators VISA CREDITO (store 01, 2,5 %, 30 days, rule 3, TEF link "VISA", credit),
// DINHEIRO (store 01, cash) and ALELO (store 02, 1 %, TEF link "ALELO", voucher); and, for store 01, terminal 001
// on 15/03/2024: three tender totals, TEF transactions of VISA and of an unknown card, and the day's sales.
class Cartoes : public Logado
{
protected:
    QString visa, dinheiro, alelo;

    Usuario usuarioLogado() const override
    {
        Usuario u = Logado::usuarioLogado();
        u.lojas = {QStringLiteral("01"), QStringLiteral("02")};
        return u;
    }

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'LOJA 02', 'LOJA 02');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS CARTAO'), "
             "('01.02.02', 'SOBRA DE CAIXA');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.09.01', 'FALTA DE CAIXA');"
             "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
             "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
             "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0020', 'RECEBIMENTO CARTAO');"
             "INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 1), (1, 2), (2, 1);"
             "INSERT INTO finalizadoraspdv (id_finaliza, desc_fin, qtde, vl_tot) VALUES "
             "('01240315001001', 'DINHEIRO', 10, 500), ('01240315001002', 'CARTAO CREDITO', 4, 320.50), "
             "('01240315001003', 'alelo', 2, 80), ('01240316001001', 'DINHEIRO', 1, 9);"
             "INSERT INTO cartaoanalitico (pdv, nsu, cartao, valor, data_efe, id_lj) VALUES "
             "('001', '1', 'VISA', 200, '240315', 1), ('001', '2', 'VISA', 120.50, '240315', 1), "
             "('001', '3', 'ELO', 30, '240315', 1), ('002', '4', 'VISA', 99, '240315', 1);"
             "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, val_vend) VALUES "
             "(1, '240315', '001', 1, 850.50), (1, '240315', '001', 2, 50)");
        visa = operador("VISA CREDITO", "2.5", 30, "Prazo em dias na primeira TERÇA", "VISA", 1, "2");
        dinheiro = operador("DINHEIRO", "0", 0, "Respeita prazo em DIAS", " ", 1, "4");
        alelo = operador("ALELO", "1", 1, "Respeita prazo em DIAS", "ALELO", 2, "3");
        entra(usuarioLogado()); // again, now that store 02 exists
    }

    QString operador(const QString &desc, const QString &taxa, int dias, const QString &regra, const QString &tef,
                     int loja, const QString &tipoCartao)
    {
        return scalar(QStringLiteral("INSERT INTO cartoes (desc_cart, taxa, vencimento, dia_semana, banco, agencia, "
                                     "conta, tipo, observacao, cod_receita, cc_credpr, cc_debipr, cc_credef, "
                                     "cc_debief, id_loja_fk, cartao, tipo_cartao) VALUES ('%1', %2, %3, '%4', "
                                     "'0001', '01234', '00000012345', '1', 'OBS %1', '01.02.01', '1.1', '1.2', "
                                     "'1.3', '1.4', %5, '%6', '%7') RETURNING id_cartao")
                          .arg(desc, taxa)
                          .arg(dias)
                          .arg(regra)
                          .arg(loja)
                          .arg(tef, tipoCartao));
    }

    // An open card receivable of the operator (id), store, due date yymmdd and value; answers its id_parc. The
    // key is the operator's id, the store and sale date 15/03/2024 in the number, and the due date as installment.
    QString titulo(const QString &cartao, int loja, const QString &vencto, const QString &valor)
    {
        return scalar(QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, desp_rec, "
                                     "dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao) VALUES ('R', "
                                     "lpad('%1', 14, '0'), '0%2' || '2403150', '001', right('%3', 3), '%3', %4, "
                                     "'01.02.01', '240316', '09:00:00', 'ANA', %2, 'C', %1) RETURNING id_parc")
                          .arg(cartao)
                          .arg(loja)
                          .arg(vencto, valor));
    }

    // Columns of the rows of a table joined by "|", rows by ";", in the order given.
    QStringList linhas(const QString &tabela, const QString &cols, const QString &ordem, const QString &onde = "true")
    {
        const QString t = scalar(QStringLiteral("SELECT string_agg(concat_ws('|', %1), ';' ORDER BY %3) FROM %2 "
                                                "WHERE %4")
                                     .arg(cols, tabela, ordem, onde));
        return t.isEmpty() ? QStringList() : t.split(u';');
    }

    // Calls a server function with literal arguments (already quoted where text) on the test's own connection.
    QString chama(const QString &funcao, const QString &args)
    {
        return scalar(QStringLiteral("SELECT %1(%2)").arg(funcao, args));
    }
};
} // namespace testsupport
