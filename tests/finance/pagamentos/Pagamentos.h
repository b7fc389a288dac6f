#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>

#include <QStringList>

namespace testsupport
{
// The payments fixture: stores 01 and 02 (the user may use both), two suppliers, two expense categories, one
// account of bank 0001 and one history code. Payables are added by each test.
class Pagamentos : public Logado
{
protected:
    static inline const QString Forn1 = QStringLiteral("11222333000181");
    static inline const QString Forn2 = QStringLiteral("44555668000170");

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
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, cd_despesa) VALUES "
             "('11222333000181', ' ', 'ENERGIA PAULISTA SA', '02.01.01'), "
             "('44555668000170', ' ', 'PAPELARIA CENTRAL LTDA', ' ');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ENERGIA ELETRICA'), "
             "('02.01.02', 'MATERIAL DE ESCRITORIO');"
             "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
             "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
             "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0010', 'PAGAMENTO A FORNECEDOR')");
        entra(usuarioLogado()); // again, now that store 02 exists
    }

    // An open payable: supplier, number, installment, store, due date yymmdd, value, doc; answers its id.
    QString titulo(const QString &cnpj, const QString &nota, const QString &parcela, int loja, const QString &vencto,
                   const QString &valor, const QString &doc = QStringLiteral(" "))
    {
        return scalar(QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, "
                                     "ag, cc, doc, datpag, vlpago, desp_rec, dat_alt, hora_alt, usuario, id_loja, "
                                     "origem_receita, id_cartao, condicao) VALUES ('P', '%1', '%2', '001', '%3', "
                                     "'%4', %5, ' ', ' ', ' ', '%6', ' ', 0, ' ', '261201', '09:00:00', 'ANA', %7, "
                                     "'%8', 0, 1) RETURNING id_parc")
                          .arg(cnpj, nota, parcela, vencto, valor, doc)
                          .arg(loja)
                          .arg(doc.startsWith(u"AU") ? QStringLiteral("A") : QStringLiteral("P")));
    }

    // Columns of one title joined by "|".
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

    // Calls a server function with text arguments on the test's own connection; answers its result.
    QString chama(const QString &funcao, const QStringList &args)
    {
        QStringList lit;
        for (const QString &a : args)
            lit << QStringLiteral("'") + QString(a).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
        return scalar(QStringLiteral("SELECT %1(%2)").arg(funcao, lit.join(u',')));
    }

    // The statement rows: tp, value, document, date, code, title key, store.
    QStringList extrato()
    {
        const QString t = scalar("SELECT string_agg(concat_ws('|', tp, tipo, valor::numeric(18,2), doc, datamov, "
                                 "codlan, desprec, cnpj || nota || serie || pc, idloja), ';' ORDER BY id_extrato) "
                                 "FROM bco_extrato");
        return t.isEmpty() ? QStringList() : t.split(u';');
    }
};
} // namespace testsupport
