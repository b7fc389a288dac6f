#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace testsupport
{
// The receivables fixture: stores 01 and 02 (the user may use both), two customers (a company and a person kept as
// "000" + CPF), one revenue category, one account of bank 0001 and one history code. Titles are added by each test.
class Recebimentos : public Logado
{
protected:
    static inline const QString Cli1 = QStringLiteral("11222333000181");
    static inline const QString Cli2 = QStringLiteral("00012345678909");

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
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, tipo_id) VALUES "
             "('11222333000181', ' ', 'MERCADO BOM PRECO LTDA', '2'), "
             "('00012345678909', ' ', 'MARIA DA SILVA', '1');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.01.01', 'VENDAS A PRAZO'), "
             "('01.01.02', 'SERVICOS');"
             "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
             "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
             "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0020', 'RECEBIMENTO DE CLIENTE')");
        entra(usuarioLogado()); // again, now that store 02 exists
    }

    // A receivable title: customer, number, installment, store, due date yymmdd, value, origin, note; its id.
    QString titulo(const QString &cnpj, const QString &nota, const QString &parcela, int loja, const QString &vencto,
                   const QString &valor, const QString &origem = QStringLiteral("T"), const QString &obs = QString(),
                   const QString &tipo = QStringLiteral("R"))
    {
        const QString id = scalar(
            QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, "
                           "datpag, vlpago, desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, "
                           "id_cartao, condicao) VALUES ('%9', '%1', '%2', '001', '%3', '%4', %5, ' ', ' ', ' ', ' ', "
                           "' ', 0, '01.01.01', '261201', '09:00:00', 'ANA', %6, '%7', 0, 1) RETURNING id_parc")
                .arg(cnpj, nota, parcela, vencto, valor)
                .arg(loja)
                .arg(origem, tipo));
        if (!obs.isNull())
            exec(QStringLiteral("INSERT INTO parcelas_obs (id_parct, observacao) VALUES (%1, '%2')").arg(id, obs));
        return id;
    }

    QString colunas(const QString &id, const QString &cols)
    {
        return scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM parcelas WHERE id_parc = %2").arg(cols, id));
    }
    QString linha(const QString &id)
    {
        return scalar(QStringLiteral("SELECT row_to_json(p)::text FROM parcelas p WHERE id_parc = %1").arg(id));
    }
    // A picker shown and searched as the user does: the store whose entry begins with `loja`, December 2026.
    static void busca(finance::pagamentos::TfrmSelecaoTitulos *p, const QString &loja)
    {
        testsupport::mostra(*p);
        p->cmbLojas->setCurrentIndex(item(p->cmbLojas, loja));
        p->cmbLojasChange();
        p->edtDataIni->setText(QStringLiteral("011226"));
        p->edtDataFim->setText(QStringLiteral("311226"));
        p->Btc1Click();
    }
    QString chama(const QString &funcao, const QStringList &args)
    {
        QStringList lit;
        for (const QString &a : args)
            lit << QStringLiteral("'") + QString(a).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
        return scalar(QStringLiteral("SELECT %1(%2)").arg(funcao, lit.join(u',')));
    }
    // The statement rows: tp, type, value, document, date, code, category, title key, store.
    QStringList extrato()
    {
        const QString t = scalar("SELECT string_agg(concat_ws('|', tp, tipo, valor::numeric(18,2), doc, datamov, "
                                 "codlan, desprec, cnpj || nota || serie || pc, idloja), ';' ORDER BY id_extrato) "
                                 "FROM bco_extrato");
        return t.isEmpty() ? QStringList() : t.split(u';');
    }
};
} // namespace testsupport
