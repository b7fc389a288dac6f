#include "receipt/manual/frm_NotaEntrada.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/NotaEntradaTextos.h"
#include "receipt/manual/dados/NotaEntradaSql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <tuple>

using receipt::manual::NotaEntradaSql;
using receipt::descricaoCst;
using receipt::digitos;
using receipt::textoValor;
using receipt::truncaCentavos;
using receipt::valorDe;
using receipt::manual::MsgCstIpiNotaEntrada;

// ---- Items

namespace
{
const QStringList ModosBcSt = {"Preco Tabelado ou maximo Sugerido", "Lista Negativa(Valor)", "Lista Positiva(Valor)",
                               "Lista Neutra(Valor)", "Margem Valor Agregado (%)", "Pauta(Valor)"};

bool cstEm(const QString &cst, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (cst == QLatin1String(c))
            return true;
    return false;
}

const QString TituloProduto = QStringLiteral("Informação do Produto");
const QString TituloCstIcms = QStringLiteral("CST Icms");
const QString MsgCstSemIcms = QStringLiteral("Cst 40 41 60 não Possuem Valores de ICMS");
} // namespace

QString TfrmNotaEntrada::Acha_PisCofins(const QString &codigo)
{
    static const QStringList codigos = {"01", "02", "03", "04", "06", "07", "08", "09", "99"};
    bool ok = false;
    const int i = codigo.toInt(&ok);
    return ok && i >= 0 && i < codigos.size() ? codigos[i] : codigo;
}

QString TfrmNotaEntrada::codigoPisCofins() const
{
    return cmb_CstPisCof->currentText().left(2);
}

bool TfrmNotaEntrada::linhaOcupada(int linha) const
{
    return So_Numeros(Grid_Item->Cells(cId, linha)).toLongLong() > 0;
}

bool TfrmNotaEntrada::LeProduto(const QString &id, const QString &)
{
    const qint64 codigo = So_Numeros(id).toLongLong();
    std::optional<receipt::manual::ProdutoNota> p;
    if (!leTabela(QStringLiteral("Produtos"), [&] { return (p = sql().produto(codigo, pLoja.toInt())).has_value(); }))
    {
        Mensagem(QStringLiteral("Produto não Cadastrado"), QStringLiteral("Acesso ao Banco Produtos"));
        edt_IdProd->setFocus();
        return false;
    }
    edt_DescProd->setText(p->descricao);
    p_ncm = p->ncm;
    p_cest = p->cest;
    p_perfil_fiscal = p->perfilFiscal;
    p_cfop = p->cfop;
    p_venda = p->venda;
    p_custunit = p->custUnit;
    p_cst_pis = p->cstPisCofins < 0 ? QString() : Acha_PisCofins(QString::number(p->cstPisCofins));
    // the profile's data belong to this product only: nothing of the previous one stays
    p_icms = p_redbc = p_fecp = Money();
    p_cst.clear();
    p_cred_icms = 0;
    std::optional<receipt::manual::PerfilFiscal> perfil;
    if (!leTabela(QStringLiteral("Perfil_Fiscal"),
                  [&] { return (perfil = sql().perfil(p_perfil_fiscal)).has_value(); }))
    {
        Mensagem(QStringLiteral("Não Conseguimos Acessar o Perfil Fiscal"), QStringLiteral("Acesso ao Banco Perfil Fiscal"));
        edt_IdProd->setFocus();
        return true;
    }
    p_icms = perfil->icms;
    p_cst = perfil->cst;
    p_redbc = perfil->redbc;
    p_fecp = perfil->fecp;
    p_cred_icms = perfil->credIcms;
    return true;
}

void TfrmNotaEntrada::edt_IdProdKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        LeProduto(edt_IdProd->text(), QStringLiteral("1"));
}

void TfrmNotaEntrada::edt_IdProdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btn_ConsProdClick();
}

void TfrmNotaEntrada::btn_ConsProdClick()
{
    const auto p = consulta::abre<TfrmConsProd>(this, m_faces);
    if (!p)
        return;
    edt_IdProd->setText(QString::number(p->id));
    edt_DescProd->setText(p->descricao);
    // the registered data must be the chosen product's, not the one read before
    LeProduto(edt_IdProd->text(), QStringLiteral("1"));
}

bool TfrmNotaEntrada::Verifica_Cst(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 2);
    edt_Cst->setText(c);
    if (!QStringLiteral("00-10-20-30-40-41-50-51-60-70-90-").contains(c + u'-') || c.size() != 2)
    {
        Mensagem(QStringLiteral("Código Inválido para CST"), QStringLiteral("Validação CST"));
        return false;
    }
    edt_DescCst->setText(descricaoCst(c));
    return true;
}

bool TfrmNotaEntrada::Verifica_CsoSn(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 3);
    edt_Cst->setText(c);
    if (!QStringLiteral("101-102-103-201-202-203-300-400-500-900-").contains(c + u'-') || c.size() != 3)
    {
        Mensagem(QStringLiteral("Código Inválido para CsoSN"), QStringLiteral("Validação CST"));
        return false;
    }
    edt_DescCst->setText(descricaoCst(c));
    return true;
}

bool TfrmNotaEntrada::Verifica_Origem(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 1);
    edt_Origem->setText(c);
    if (c.size() != 1 || c[0] > u'8')
    {
        Mensagem(QStringLiteral("Código Inválido para Origem"), QStringLiteral("Validação Origem"));
        return false;
    }
    edt_DescOrigem->setText(receipt::origens()[c.toInt()]);
    return true;
}

bool TfrmNotaEntrada::Verifica_ModBcSt(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 1);
    edt_ModBcSt->setText(c);
    if (c.size() != 1 || c[0] > u'5')
    {
        Mensagem(QStringLiteral("Código Inválido p/ Mod BC ST"), QStringLiteral("Validação ModBc ST"));
        return false;
    }
    edt_DescModBcSt->setText(ModosBcSt[c.toInt()]);
    return true;
}

bool TfrmNotaEntrada::Verifica_NCM(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 8);
    edt_Ncm->setText(c);
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("NCM"), [&] { return (d = sql().ncm(c)).has_value(); }))
    {
        Mensagem(QStringLiteral("NCM não Consta em Nosso Banco, tenha Cautela"), QStringLiteral("Acesso ao Banco NCM"));
        return false;
    }
    edt_DescNcm->setText(*d);
    return true;
}

bool TfrmNotaEntrada::Verifica_Cfop(const QString &codigo)
{
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("CFOP"), [&] { return (d = sql().cfop(codigo)).has_value(); }))
    {
        Mensagem(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"));
        return false;
    }
    edt_DescCfop->setText(*d);
    return true;
}

void TfrmNotaEntrada::edt_CfopKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    edt_DescCfop->clear();
    Verifica_Cfop(edt_Cfop->text());
    if (edt_Cfop->text().left(1) < QStringLiteral("5"))
        Mensagem(QStringLiteral("Digite o Cfop como Está na Nota"), QStringLiteral("Entrada NFe"));
}

void TfrmNotaEntrada::edt_OrigemKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_Origem(edt_Origem->text());
}

void TfrmNotaEntrada::edt_CstKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (cmb_Regime->currentIndex() == 2)
        Verifica_Cst(edt_Cst->text());
    else
        Verifica_CsoSn(edt_Cst->text());
}

void TfrmNotaEntrada::edt_NcmKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_NCM(edt_Ncm->text());
}

void TfrmNotaEntrada::edt_ModBcStKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (Sender != edt_CstIPI)
    {
        Verifica_ModBcSt(edt_ModBcSt->text());
        return;
    }
    const QString codigo = edt_CstIPI->text();
    const QString nome = CstIpi(codigo);
    if (nome == u"Err")
    {
        edt_DescCstIpi->clear();
        Mensagem(MsgCstIpiNotaEntrada, QStringLiteral("Verificação Cst IPI"));
        return;
    }
    edt_DescCstIpi->setText(nome);
    if (codigo != u"50" && codigo != u"99")
    {
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
        if (btc_IncItem->isEnabled() && btc_IncItem->isVisible())
            btc_IncItem->setFocus();
    }
}

void TfrmNotaEntrada::edt_QtdeKeyPress(QObject *Sender, QChar &Key)
{
    auto *campo = qobject_cast<QLineEdit *>(Sender);
    if (!campo)
        return;
    if (Key == QChar(13))
    {
        Key = QChar(0);
        const QString cst = edt_Cst->text();
        if (campo == edt_Qtde)
            edt_QtdUnid->setText(textoValor(valorDe(edt_Qtde) * valorDe(edt_QtdEmb)));
        else if (campo == edt_Bicms || campo == edt_PerIcms || campo == edt_VlIcms)
        {
            if (cstEm(cst, {"40", "41", "60"}) && (valorDe(edt_Bicms) > Money() || valorDe(edt_VlIcms) > Money()))
            {
                Mensagem(MsgCstSemIcms, TituloCstIcms);
                for (QLineEdit *e : {edt_Bicms, edt_PerIcms, edt_VlIcms})
                    e->setText(QStringLiteral("0"));
            }
        }
        else if (campo == edt_RedBc)
        {
            if (!valorDe(edt_RedBc).isZero() && cstEm(cst, {"40", "41", "60", "00"}))
            {
                Mensagem(QStringLiteral("Cst 40 41 60 00 não Possuem Valores de Redução de ICMS"), TituloCstIcms);
                edt_RedBc->setText(QStringLiteral("0"));
            }
            else if (valorDe(edt_Bicms) <= Money())
                edt_VlIcms->setText(QStringLiteral("0"));
        }
        else if (campo == edt_ValFecpIcms && !cstEm(cst, {"10", "30", "70", "90"}))
        {
            edt_ModBcSt->setText(QStringLiteral("4"));
            for (QLineEdit *e : {edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt, edt_PerFecpSt, edt_VlFecpSt})
                e->setText(QStringLiteral("0"));
            cmb_CstPisCof->setFocus();
        }
        return;
    }
    if (Key == QChar(8))
        return;
    if (Key == u'.')
        Key = u',';
    const QString texto = campo->text();
    if (Key == u',')
    {
        if (texto.contains(u','))
            Key = QChar(0);
        return;
    }
    if (!Key.isDigit())
    {
        Key = QChar(0);
        return;
    }
    const int virgula = texto.indexOf(u',');
    if (virgula >= 0 && texto.size() - virgula - 1 >= 2)
        Key = QChar(0);
}

void TfrmNotaEntrada::btc_IncItemClick()
{
    if (So_Numeros(edt_Ncm->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe uma NCM Válida, por Gentileza"), QStringLiteral("NCM"));
        edt_Ncm->setFocus();
        return;
    }
    if (So_Numeros(edt_IdProd->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe o Id do Produto"), QStringLiteral("Id Produto"));
        edt_IdProd->setFocus();
        return;
    }
    if (!Verifica_Cfop(edt_Cfop->text()))
    {
        Mensagem(QStringLiteral("Informe o CFOP do Produto"), TituloProduto);
        edt_Cfop->setFocus();
        return;
    }
    const QString cst = edt_Cst->text();
    if (!cstEm(cst, {"10", "30", "70", "90"}))
    {
        edt_ModBcSt->setText(QStringLiteral("4"));
        for (QLineEdit *e : {edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt, edt_PerFecpSt, edt_VlFecpSt})
            e->setText(QStringLiteral("0"));
    }
    if (cstEm(cst, {"40", "41", "60"}) && (valorDe(edt_Bicms) > Money() || valorDe(edt_VlIcms) > Money()))
    {
        Mensagem(MsgCstSemIcms, TituloCstIcms);
        for (QLineEdit *e : {edt_Bicms, edt_PerIcms, edt_VlIcms})
            e->setText(QStringLiteral("0"));
        return;
    }
    if (cst == u"00" && (valorDe(edt_Bicms).isZero() || valorDe(edt_PerIcms).isZero()))
    {
        Mensagem(QStringLiteral("CUIDADO: Você informou Cst 00 mas Sem Valores de ICMS"), QStringLiteral("CST 00"));
        Mensagem(QStringLiteral("CUIDADO: Tenha Certeza dos Valores digitados de Acordo com a Nota"),
                 QStringLiteral("CST 00"));
    }
    if (edt_IdProd->text().trimmed().isEmpty() || edt_DescProd->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Produto"), TituloProduto);
        edt_IdProd->setFocus();
        return;
    }
    const Money total = valorDe(edt_TotItem);
    if (total.isZero())
    {
        Mensagem(QStringLiteral("Informe o Valor Total do Item"), TituloProduto);
        edt_TotItem->setFocus();
        return;
    }
    if (valorDe(edt_QtdUnid).isZero())
    {
        Mensagem(QStringLiteral("Informe a Quantidade do Item"), TituloProduto);
        edt_Qtde->setFocus();
        return;
    }
    if (edt_Origem->text().trimmed().isEmpty())
    {
        edt_Origem->setFocus();
        return;
    }
    if (cst.trimmed().isEmpty())
    {
        edt_Cst->setFocus();
        return;
    }
    const QString id = edt_IdProd->text();
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (Grid_Item->Cells(cId, r) != id)
            continue;
        Mensagem(QStringLiteral("Produto já Se Encontra na Grade"), QStringLiteral("Inclusão de Item"));
        if (!Confirma(QStringLiteral("Acrescenta esse Registro mesmo Assim ?")))
        {
            edt_IdProd->setFocus();
            return;
        }
    }
    int linha = 1;
    while (linha < Grid_Item->RowCount() && linhaOcupada(linha))
        ++linha;
    if (linha >= Grid_Item->RowCount())
        Grid_Item->setRowCount(linha + 1);
    if (!Confirma(QStringLiteral("Podemos Incluir ?")))
        return;

    const QString pisCof = codigoPisCofins();
    Money base, pPis, pCof;
    if (pisCof < QStringLiteral("04"))
    {
        base = total;
        pPis = configuracao().pisReal;
        pCof = configuracao().cofReal;
    }
    const Money cem(100);
    const Money vPis = truncaCentavos(base * pPis / cem);
    const Money vCof = truncaCentavos(base * pCof / cem);

    const auto limpo = [](const QLineEdit *e) { return TFuncGerais::So_Numerosv(e->text()); };
    const auto poe = [&](int col, const QString &v) { Grid_Item->setCells(col, linha, v); };
    poe(cId, id);
    poe(cDesc, edt_DescProd->text());
    poe(cQtdEmb, edt_QtdEmb->text());
    poe(cQtde, edt_Qtde->text());
    poe(cUnid, limpo(edt_QtdUnid));
    poe(cTotal, limpo(edt_TotItem));
    poe(cOrigem, edt_Origem->text());
    poe(cCst, cst);
    poe(cCfop, edt_Cfop->text());
    const std::pair<int, QLineEdit *> valores[] = {
        {cFrete, edt_VlFrete}, {cSeguro, edt_VlSeguro}, {cDesconto, edt_VlDesconto}, {cOutros, edt_VlOutros},
        {cBaseIcms, edt_Bicms}, {cPerIcms, edt_PerIcms}, {cRedBc, edt_RedBc}, {cVlIcms, edt_VlIcms},
        {cDeson, edt_VlDeson}, {cFecp, edt_FecpIcms}, {cVlFecp, edt_ValFecpIcms}, {cBaseSt, edt_VlBcSt},
        {cPerSt, edt_PerSt}, {cRedSt, edt_RedSt}, {cMva, edt_Mva}, {cVlSt, edt_VlSt}, {cFecpSt, edt_PerFecpSt},
        {cVlFecpSt, edt_VlFecpSt}};
    for (const auto &[col, e] : valores)
        poe(col, limpo(e));
    poe(cModSt, edt_ModBcSt->text());
    poe(cNcm, digitos(edt_Ncm->text()));
    poe(cCstCad, p_cst);
    poe(cCfopCad, p_cfop);
    poe(cNcmCad, p_ncm);
    poe(cCestCad, p_cest);
    poe(cRedBcCad, textoValor(p_redbc));
    poe(cFecpCad, textoValor(p_fecp));
    poe(cIcmsCad, textoValor(p_icms));
    poe(cCredIcms, p_cred_icms != 0 ? QStringLiteral("Crédito ICMS") : QStringLiteral("Sem Crédito"));
    poe(cCestNf, edt_Cest->text());
    poe(cCstPisCad, p_cst_pis);
    poe(cVendaCad, textoValor(p_venda));
    poe(cCstPis, pisCof);
    poe(cBasePis, textoValor(base));
    poe(cPerPis, textoValor(pPis));
    poe(cVlPis, textoValor(vPis));
    poe(cCstCofins, pisCof);
    poe(cBaseCofins, textoValor(base));
    poe(cPerCofins, textoValor(pCof));
    poe(cVlCofins, textoValor(vCof));
    poe(cCustoCad, textoValor(p_custunit));
    poe(cCstIpi, edt_CstIPI->text());
    poe(cBaseIpi, edt_BaseIPI->text());
    poe(cPerIpi, edt_pIPI->text());
    poe(cVlIpi, edt_VlIPI->text());
    LimpaCampos();
    edt_IdProd->setFocus();
}

void TfrmNotaEntrada::LimpaCampos()
{
    for (QLineEdit *e : {edt_IdProd, edt_DescProd, edt_Cst, edt_Cfop, edt_Ncm, edt_Cest, edt_CstIPI})
        e->clear();
    for (QLineEdit *e : {edt_QtdEmb, edt_Qtde, edt_QtdUnid, edt_TotItem, edt_Origem, edt_VlFrete, edt_VlSeguro,
                         edt_VlDesconto, edt_VlOutros, edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_VlDeson,
                         edt_FecpIcms, edt_ValFecpIcms, edt_ModBcSt, edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva,
                         edt_VlSt, edt_PerFecpSt, edt_VlFecpSt, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setText(QStringLiteral("0"));
}

void TfrmNotaEntrada::Grid_ItemDblClick()
{
    const int linha = Grid_Item->Row();
    if (So_Numeros(Grid_Item->Cells(cId, linha)).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Item Válido"), QStringLiteral("Exclusão de Itens na Grade"));
        return;
    }
    if (Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        TFuncGerais::GridDeleteLinha(linha, *Grid_Item);
}
