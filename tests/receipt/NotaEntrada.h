#pragma once

#include "Recebimento.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "receipt/VarRecebimento.h"
#include "receipt/manual/frm_NotaEntrada.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace testsupport
{
// The hand-typed note window on store 01 (state SP, regime code 3), with three suppliers: the note's own
// (SP, normal regime), one known by a CPF and one of another state whose code is no valid CNPJ.
class NotaEntrada : public Recebimento
{
protected:
    // the ten-day rules of emission and receipt reach back over the year's end
    const relogio::Fixo fixo{QDate(2027, 1, 5)};

    static inline const QString Cpf = QStringLiteral("00052998224725");
    static inline const QString Informal = QStringLiteral("12345678901234");
    static inline const QString OutroEstado = QStringLiteral("33000167000101");

    void SetUp() override
    {
        Recebimento::SetUp();
        // the suppliers of the typed notes, the base fixture's one among them with its full registry
        exec("DELETE FROM fornecclientes;"
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, crt, estado, cd_despesa) VALUES "
             "('11222333000181', '110042490114', 'FORNECEDOR TESTE LTDA', 2, 'SP', '2010'), "
             "('00052998224725', ' ', 'PRODUTOR PESSOA FISICA', 0, 'SP', ' '), "
             "('12345678901234', ' ', 'FORNECEDOR INFORMAL', 0, 'SP', ' '), "
             "('33000167000101', '81281203', 'FORNECEDOR DO RIO', 2, 'RJ', '2010')");
        sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
        exec("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
             "(7, 'TRIBUTADO 18', 18, '00', 0, 0, 1);"
             "UPDATE produtos SET ncm = '10063021', cest = '1700100', cfop = '5102', perfil_fiscal = 7, "
             "cst_piscofins = 0 WHERE id_produto = 1001;"
             "UPDATE produtos SET ncm = '07133319', cfop = '5405', perfil_fiscal = 7, cst_piscofins = 3 "
             "WHERE id_produto = 1002;"
             "DELETE FROM cfop; INSERT INTO cfop (id_cfop, desccfop) VALUES ('5102', 'VENDA DE MERCADORIA ADQUIRIDA'), "
             "('1102', 'COMPRA PARA COMERCIALIZACAO') ON CONFLICT DO NOTHING;"
             "INSERT INTO ncm (id_ncm, descncm) VALUES ('10063021', 'ARROZ'), ('07133319', 'FEIJAO') "
             "ON CONFLICT DO NOTHING");
    }

    // The window past "Prossegue" on a note of the normal regime.
    std::unique_ptr<TfrmNotaEntrada> abreItens(const QString &total = QStringLiteral("100,00"))
    {
        auto w = abre();
        cabecalho(*w, total);
        enter(w->edt_CnpjFab, &TfrmNotaEntrada::edt_CnpjFabKeyPress, *w); // the supplier's regime
        w->ColorButton1Click();
        dialogs.clear();
        return w;
    }

    struct Item
    {
        QString id = QStringLiteral("1001");
        QString qtdEmb = QStringLiteral("1");
        QString qtde = QStringLiteral("10");
        QString total = QStringLiteral("45,00");
        QString cst = QStringLiteral("00");
        QString base = QStringLiteral("45,00");
        QString aliquota = QStringLiteral("12");
        QString icms = QStringLiteral("5,40");
        QString st = QStringLiteral("0");
        QString ipi = QStringLiteral("0");
    };
    // Types an item as the clerk does (Enter in the id and in the quantity) and clicks the include button;
    // `confirma`: the answer to "Podemos Incluir ?" is queued; `antesDoClique` changes a field last.
    void digita(TfrmNotaEntrada &w, const Item &i, bool confirma = true,
                const std::function<void(TfrmNotaEntrada &)> &antesDoClique = {})
    {
        w.edt_IdProd->setText(i.id);
        enter(w.edt_IdProd, &TfrmNotaEntrada::edt_IdProdKeyPress, w);
        w.edt_Cfop->setText("5102");
        w.edt_Origem->setText("0");
        w.edt_Cst->setText(i.cst);
        w.edt_QtdEmb->setText(i.qtdEmb);
        w.edt_Qtde->setText(i.qtde);
        enter(w.edt_Qtde, &TfrmNotaEntrada::edt_QtdeKeyPress, w);
        w.edt_TotItem->setText(i.total);
        w.edt_Ncm->setText("10063021");
        w.edt_Bicms->setText(i.base);
        w.edt_PerIcms->setText(i.aliquota);
        w.edt_VlIcms->setText(i.icms);
        w.edt_VlSt->setText(i.st);
        w.edt_VlIPI->setText(i.ipi);
        if (antesDoClique)
            antesDoClique(w);
        if (confirma)
            dialogs.answerYes();
        w.btc_IncItemClick();
    }

    static QString dia(int desdeHoje) { return br::formatDate(relogio::hoje().addDays(desdeHoje)); }
    static void enter(QLineEdit *e, void (TfrmNotaEntrada::*handler)(QObject *, QChar &), TfrmNotaEntrada &w)
    {
        QChar k(13);
        (w.*handler)(e, k);
    }

    std::unique_ptr<TfrmNotaEntrada> abre()
    {
        auto w = std::make_unique<TfrmNotaEntrada>(raiz(), meios());
        w->show();
        return w;
    }

    // A header that passes every check: a bonus note, so that no installment is needed.
    static void cabecalho(TfrmNotaEntrada &w, const QString &total = QStringLiteral("100,00"))
    {
        w.edt_CnpjFab->setText(Cnpj);
        w.edt_Nota->setText(Numero);
        w.edt_Serie->setText(Serie);
        w.edt_Modelo->setText("01");
        w.edt_Emissao->setText(dia(-2));
        w.edt_Recebimento->setText(dia(0));
        w.edt_TotalNota->setText(total);
        w.cmb_Pg->setCurrentIndex(2);
    }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text;
        return out;
    }
};
} // namespace testsupport
