/*
 * Loads a similar product's data into the product inclusion form and runs the form's description
 * generator. Data arrives in one Similar as separate answers: a positional product record, then
 * the fiscal profile, benefit, price and further texts. The product record comes first, and a bad
 * number in it ends the load; each later answer is applied by itself, when it has a record. Steps
 * shared with other code go through free functions that take the form, while the fields set here
 * are read by their number in the record.
 */
#include "catalog/inclusao/frm_ProdutosInclusao.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/InclusaoComum.h"
#include "catalog/inclusao/Similar.h"
#include "catalog/inclusao/SubRegistros.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/janelas/AbreConsulta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace inclusao;
using namespace inclusao::campos;

namespace
{
QString numeroProdutosInclusao(const QString &v)
{
    return TFuncGerais::So_Numerosv(v);
}
} // namespace

// The links grid is emptied before the generator runs, so it stays empty even when geraNaInclusao
// returns false and the rest is skipped.
void TfrmProdutosInclusao::btn_GeraDescricaoClick()
{
    TFuncGerais::LimpaGrid(*Grid_Vinculos, 7);
    if (!geraNaInclusao(this, false, false))
        return;
    // A typed export description of three or more characters is kept: "ABC" stays, while "AB" or
    // blanks give way to the product description. This must follow the generation, so that a fresh
    // text is copied.
    if (edt_DescExport->text().trimmed().size() < 3)
        edt_DescExport->setText(edt_DescProd->text());
    mostraAcesso(false);
    edt_Peso_Liq->setFocus();
}

void TfrmProdutosInclusao::aplicaSimilar(const Similar &s, bool oferta)
{
    if (!aceitaOferta(*this, s, oferta, btnSimilaridades))
        return;
    const QStringList f = registroSimilar(s.retProduto);
    // An empty product record skips this whole block, yet the descriptions and the other answers
    // below are still applied.
    if (!f.isEmpty())
    {
        // every position field must be a whole number before anything is loaded
        if (!posicoesInteiras(f, {14, 15, 41, 42, 43, 45, 47, 48, 53, 55, 57}))
            return similarInvalido(*this);
        const auto c = [&f](int n) { return campoSimilar(f, n); };
        // Turns an empty field into -1, Qt's index for no selection. The toInt result needs no
        // check, because the fields read this way passed posicoesInteiras above; a new field read
        // with pos must be added to that list.
        const auto pos = [&c](int n) { return c(n).isEmpty() ? -1 : c(n).toInt(); };
        // Fields 25 and 26 are not in the whole-number check, so only their digits are used, and a
        // text without digits gives -1.
        const auto digitos = [&c](int n) {
            const QString d = TFormBase::So_Numeros(c(n));
            return d.isEmpty() ? -1 : d.toInt();
        };
        // Receives the same record, which is why the check above also covers positions this method
        // never reads itself, such as 14, 41 and 53.
        aplicaSimilarComum(this, f);
        Ck_ImpGondola->setChecked(c(2) == u"1");
        Ck_ControlaEstoque->setChecked(c(3) == u"1");
        Ck_Sazonal->setChecked(c(4) == u"1");
        // A date text under six characters leaves the box blank instead of being converted.
        edt_IniSazo->setText(c(5).size() < 6 ? QString() : TFuncGerais::RetornaStringData(c(5)));
        edt_FimSazo->setText(c(6).size() < 6 ? QString() : TFuncGerais::RetornaStringData(c(6)));
        edt_IcmFora->setText(c(13));
        posicionaSimilar(Cb_ModBcSt, pos(15));
        // The order of this array is the order of the record: index 0 reads field 16 and index 7
        // reads field 23. Moving a box shifts its value to another field.
        QLineEdit *valores[] = {edt_Icms10, edt_RedBc10, edt_IcmsSt, edt_RedBcSt, edt_Mva, edt_MvaFora, edt_IPI, edt_Fecp};
        for (int i = 0; i < 8; ++i)
            valores[i]->setText(numeroProdutosInclusao(c(16 + i)));
        Ck_eCommerce->setChecked(c(24) == u"1");
        posicionaSimilar(Rd_TipoEstoque, digitos(25));
        posicionaSimilar(Rd_TipoCarga, digitos(26));
        edtPesoBruto->setText(numeroProdutosInclusao(c(35)));
        edtAltura->setText(numeroProdutosInclusao(c(36)));
        edtLargura->setText(numeroProdutosInclusao(c(37)));
        edtComprimento->setText(numeroProdutosInclusao(c(38)));
        edt_Peso_Liq->setText(numeroProdutosInclusao(c(40)));
        posicionaSimilar(Cb_ConfPeso, pos(43));
        Ck_SolicitaVendedor->setChecked(c(44) == u"1");
        posicionaSimilar(Cb_TipComissao, pos(45));
        edt_Comissao->setText(numeroProdutosInclusao(c(46)));
        posicionaSimilar(Cb_Multiplicacao, pos(47));
        posicionaSimilar(Cb_PermiteDesconto, pos(48));
        // The minimum quantity is not taken over from the similar product; the box is cleared and
        // field 49 is left unread.
        edt_QtdMinima->clear();
        edt_DiasReposicao->setText(c(50));
        edt_Mensagem->setText(c(51));
        // "0" or a code shorter than five characters becomes a single space, not an empty text.
        edt_Cest->setText(c(54) == u"0" || c(54).size() < 5 ? QStringLiteral(" ") : c(54));
        edt_GanhoPerda->setText(numeroProdutosInclusao(c(56)));
        posicionaSimilar(Cb_GanhoPerda, pos(57));
        edtIdCbs->setText(c(65));
        // the complement: what follows the unit's abbreviation in the similar product's description
        if (Cb_IdentProd->currentIndex() >= 0 && Cb_Marca->currentIndex() >= 0 && Cb_IdentUnidade->currentIndex() >= 0)
        {
            QString resto = c(62);
            for (const QString &u : itensDaLista(Cb_IdentUnidade))
            {
                // The abbreviation is the second dash-separated part of the list item, and the
                // spaces around it prevent a match inside a word. With the item "3-KG-QUILO",
                // "ARROZ KG TIPO 1" matches at 5 and leaves "TIPO 1".
                const QString sigla = u' ' + u.section(u'-', 1, 1) + u' ';
                const int achou = resto.indexOf(sigla);
                if (achou < 0)
                    continue;
                // The text is cut at each unit found, so later units are searched only in what
                // remains. The box takes a remainder only while it holds fewer than two
                // characters, which protects a complement already there.
                resto = resto.mid(achou + sigla.size());
                if (edt_DescComplementar->text().trimmed().size() < 2)
                    edt_DescComplementar->setText(resto);
            }
        }
    }
    aplicaDescricoesSimilar(this, s);
    if (const QStringList r = ultimoRegistro(s.retPerfil_Fiscal); !r.isEmpty())
    {
        aplicaPerfilSimilar(this, r);
        // Read after aplicaPerfilSimilar, since that call may change the selection; the record's
        // own text is used only when no profile is selected.
        if (cmb_PerfilFiscal->currentIndex() < 0)
            edt_Exporta->setText(campoDe(r, 6));
    }
    if (const QStringList r = ultimoRegistro(s.retBeneficio); !r.isEmpty())
        edt_DescBenef->setText(campoDe(r, 1));
    if (const QStringList r = ultimoRegistro(s.retProdExt); !r.isEmpty())
    {
        // Both price boxes start from the same first field.
        edt_PrecoPadrao->setText(numeroProdutosInclusao(r[0]));
        edt_VendaAtual->setText(numeroProdutosInclusao(r[0]));
    }
    if (const QStringList r = ultimoRegistro(s.retNatRec); !r.isEmpty())
        memoDescRec->setPlainText(r[0]);
    if (const QStringList r = ultimoRegistro(s.retCFOP); !r.isEmpty())
        edt_DescCFOP->setText(r[0]);
}
