#pragma once

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "sped/geracao/itens/frm_ItensSped.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <memory>

namespace testsupport
{
// The bill window on store 01 (state SP) with an electricity supplier of the same state (regime position 2,
// expense code 2010), a service supplier of Rio de Janeiro (Simples) and one without expense code; an energy
// product with its fiscal profile, the CFOPs, an NCM and two services, one with a "|" in its name.
class ItensSped : public Logado
{
protected:
    // the 30-day rules of emission and receipt reach back over 29 February
    const relogio::Fixo fixo{QDate(2024, 3, 1)};

    static inline const QString Energia = QStringLiteral("11222333000181");
    static inline const QString Servicos = QStringLiteral("33000167000101");
    static inline const QString SemCentro = QStringLiteral("44555666000181");
    using W = TfrmItensSped;

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, crt, estado, cd_despesa) VALUES "
             "('11222333000181', '110042490114', 'ENERGIA PAULISTA SA', 2, 'SP', '2010'), "
             "('33000167000101', '81281203', 'CONSULTORIA DO RIO LTDA', 0, 'RJ', '3020'), "
             "('44555666000181', ' ', 'SEM CENTRO DE CUSTO', 2, 'SP', ' ');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
             "(7, 'TRIBUTADO 18', 18, '90', 0, 0, 1);"
             "INSERT INTO produtos (id_produto, descricao, unidade, cfop, ncm, perfil_fiscal) VALUES "
             "(2001, 'ENERGIA ELETRICA', 'KWH', '5253', '27160000', 7);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit) VALUES ('000000200101', 2001, 1, 0.85);"
             "DELETE FROM cfop; INSERT INTO cfop (id_cfop, desccfop) VALUES ('5253', 'VENDA DE ENERGIA ELETRICA'), "
             "('5933', 'PRESTACAO DE SERVICO'), ('1102', 'COMPRA PARA COMERCIALIZACAO') ON CONFLICT DO NOTHING;"
             "INSERT INTO ncm (id_ncm, descncm) VALUES ('27160000', 'ENERGIA ELETRICA') ON CONFLICT DO NOTHING;"
             "INSERT INTO servicos_tab421 (id_servico, desc_serv) VALUES ('01.01', 'Analise de sistemas'), "
             "('17.01', 'Assessoria | consultoria')");
        sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
        sessao().qtLojas = 1;
    }

    std::unique_ptr<W> abre()
    {
        auto w = std::make_unique<W>(raiz(), this->meios());
        w->show();
        return w;
    }

    template <class H> static void enter(W &w, QLineEdit *e, H handler)
    {
        QChar k(13);
        (w.*handler)(e, k);
    }
    static QString dia(int desdeHoje) { return br::formatDate(relogio::hoje().addDays(desdeHoje)); }
    static QString ddmmaa(int desdeHoje) { return relogio::hoje().addDays(desdeHoje).toString("ddMMyy"); }

    // A header that passes every check: an electricity bill of 100,00 with ICMS 18,00 on 100,00.
    void cabecalho(W &w, const QString &tipo = "1", const QString &cnpj = Energia)
    {
        w.edt_CnpjFab->setText(cnpj);
        enter(w, w.edt_CnpjFab, &W::edt_CnpjFabKeyPress);
        w.edt_Nota->setText("4567");
        w.RotZer(w.edt_Nota);
        w.edt_Serie->setText("1");
        enter(w, w.edt_Serie, &W::edt_SerieKeyPress);
        w.edt_TipoNota->setText(tipo);
        enter(w, w.edt_TipoNota, &W::edt_TipoNotaKeyPress);
        w.edt_Emissao->setText(ddmmaa(-3));
        enter(w, w.edt_Emissao, &W::edt_EmissaoKeyPress);
        w.edt_Recebimento->setText(ddmmaa(-1));
        enter(w, w.edt_Recebimento, &W::edt_EmissaoKeyPress);
        w.edt_BaseIcms->setText("100,00");
        w.edt_ValIcms->setText("18,00");
        w.edt_Encargos->setText("0");
        w.edt_TotalNota->setText("100,00");
        w.pMatriz_Parc = {{"01", relogio::hoje().addDays(20).toString("yyMMdd"), "100,00"}};
    }

    // The installments dialog answered with the given values, due 10, 20, ... days from today.
    bool dialogoParcelado = false; // the installments dialog was told to open as "1-Parcelado"
    void parcelas(W &w, const QStringList &valores, int condicao)
    {
        dialogs.answerModal(
            [this, valores, condicao](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                dialogoParcelado = p->Public_bParcelas;
                for (int i = 0; i < valores.size(); ++i)
                {
                    p->StringGrid->setCells(0, i + 1, QString::number(i + 1).rightJustified(2, u'0'));
                    p->StringGrid->setCells(1, i + 1, dia(10 * (i + 1)));
                    p->StringGrid->setCells(2, i + 1, valores[i]);
                }
                p->cbCondicao->setCurrentIndex(condicao);
                return 1;
            });
        QChar k(13);
        w.cmb_PgKeyPress(w.cmb_Pg, k);
    }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message)
                out << s.text + " / " + s.title;
        return out;
    }

    QString contagens()
    {
        return scalar("SELECT (SELECT count(*) FROM nota) || '/' || (SELECT count(*) FROM nota_items) || '/' || "
                      "(SELECT count(*) FROM parcelas)");
    }
};
} // namespace testsupport
