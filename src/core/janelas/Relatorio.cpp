/*
 * Builds the controls a report window shares (store list, period, row limit, buttons) and runs the
 * checks, readings and print steps behind them. A window picks its parts at construction; later
 * methods often test a control's pointer to learn whether the part exists. Printing flows from the
 * connection, through the statement on the report module's query, to template loading, variables,
 * prepare and preview. The module and its query are shared by reference, so a print closes the
 * query when it is done. Windows on TFormBase also set `m_form`, which the Enter handling and the
 * connection step depend on.
 */
#include "core/janelas/Relatorio.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBancoMostra.h"
#include "core/janelas/RelatorioImpressao.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace janelas
{
namespace
{
QPushButton *botaoRelatorio(const QString &nome, const QString &texto, QWidget *janela, int altura = 32,
                            bool cor = false)
{
    auto *b = cor ? new TColorButton(texto, janela) : new QPushButton(texto, janela);
    b->setObjectName(nome);
    b->setMinimumHeight(altura);
    return b;
}

// The length limit has to agree with the reader `periodoDigitado` picks from the same flag: six
// characters for 310524, ten for 31/05/2024.
QLineEdit *campoData(QWidget *janela, const QString &nome, bool inteira)
{
    auto *e = new QLineEdit(janela);
    e->setObjectName(nome);
    if (inteira)
        TFormBase::setMaxLength(e, 10);
    else
        TFormBase::setMaxLength(e, 6);
    e->setFixedWidth(110);
    return e;
}
} // namespace

// Turns a refused connection into a thrown DbError, so it must run inside a step that catches one;
// elsewhere the exception escapes to the caller. DbError takes the state first and the text
// second, the reverse of the parameters here.
void conectaNoPasso(Banco &banco, const QString &texto, const QString &estado)
{
    if (!banco.Conecta())
        throw db::DbError(estado, texto);
}

void conectaNoPasso(TDataModule1R &relatorios, const QString &texto, const QString &estado)
{
    if (!relatorios.Conecta())
        throw db::DbError(estado, texto);
}

bool conectaOuAvisa(TFormBase *janela, const QString &texto, const QString &titulo)
{
    // The error itself is ignored, since the caller supplies the words. Logging and disconnecting
    // are switched off because no connection was opened.
    return conecta(janela,
                   [&](const db::DbError &) -> Falha
                   { return {.local = {}, .texto = texto, .titulo = titulo, .registra = false, .desconecta = false}; });
}

// The delegated constructor runs to its end before `m_form` is assigned, so nothing called from
// it, `ligaUmPasso` included, can rely on `m_form`. The window must already be constructed,
// because its means are read here; JanelaRelatorio ensures this by listing the window as its first
// base.
BaseRelatorio::BaseRelatorio(TFormBase *janela, TDataModule1R &relatorio, PartesRelatorio partes)
    : BaseRelatorio(static_cast<QWidget *>(janela), janela->meios(), relatorio, std::move(partes))
{
    m_form = janela;
}

BaseRelatorio::BaseRelatorio(QWidget *janela, const MeiosJanela &meios, TDataModule1R &relatorio,
                             PartesRelatorio partes)
    : m_janela(janela), m_meios(meios), m_relatorio(relatorio), m_dataInteira(partes.dataInteira)
{
    // The control pointers have no initialisers in the class, so each one must receive a widget or
    // nullptr on every path through this constructor. Qt deletes the widgets with `janela`, their
    // parent.
    const bool datas = partes.periodo == Periodo::Datas;
    cmbLojas = partes.lojas ? new QComboBox(janela) : nullptr;
    if (partes.lojas)
    {
        cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
        cmbLojas->setMinimumWidth(300);
    }
    lblInicio = datas ? rotulo(QStringLiteral("Data inicial:"), janela) : nullptr;
    lblFinal = datas ? rotulo(QStringLiteral("Data final:"), janela) : nullptr;
    dtpInicio = datas ? novoSeletorData(janela) : nullptr;
    dtpFinal = datas ? novoSeletorData(janela) : nullptr;
    if (datas)
    {
        dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
        dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    }
    lblQuantLinhas = partes.limite ? rotulo(QStringLiteral("Quantidade de linhas de retorno:"), janela) : nullptr;
    lblZero = partes.limite ? rotulo(QStringLiteral("Zero retorna todos os registros."), janela) : nullptr;
    edtQuantLinhas = partes.limite ? new QLineEdit(QStringLiteral("0"), janela) : nullptr;
    if (partes.limite)
    {
        edtQuantLinhas->setObjectName(QStringLiteral("edtQuantLinhas"));
        edtQuantLinhas->setFixedWidth(80);
    }
    btnImprime = partes.botaoImprime ? botaoRelatorio(QStringLiteral("btnImprime"), partes.imprime, janela,
                                                      partes.alturaImprime, partes.imprimeCor)
                                     : nullptr;
    btnExcel =
        partes.planilha ? botaoRelatorio(QStringLiteral("btnExcel"), QStringLiteral("Planilha"), janela) : nullptr;
    // the typed period is made last, so the tab order keeps the buttons before it as the windows always had it
    const bool digitado = partes.periodo == Periodo::Digitado;
    if (digitado)
    {
        lblInicio = new QLabel(QStringLiteral("Data Inicial"), janela);
        lblFinal = new QLabel(QStringLiteral("Data Final"), janela);
    }
    edt_Inicial = digitado ? campoData(janela, QStringLiteral("edt_Inicial"), m_dataInteira) : nullptr;
    edt_Final = digitado ? campoData(janela, QStringLiteral("edt_Final"), m_dataInteira) : nullptr;
    // Wired last, once the controls it may use have been created.
    if (partes.umPasso)
        ligaUmPasso();
}

// Needs the store list, which is placed without a null test. Only the date pickers get a row here;
// typed fields are left for the window to lay out. The grid has no parent, so the caller must
// install it in the window or in another layout.
QGridLayout *BaseRelatorio::gradeLojaEPeriodo(QLabel **rotuloLoja)
{
    auto *g = new QGridLayout;
    auto *loja = rotulo(QStringLiteral("Loja:"), m_janela);
    if (rotuloLoja)
        *rotuloLoja = loja;
    g->addWidget(loja, 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 3);
    if (dtpInicio)
    {
        g->addWidget(lblInicio, 1, 0);
        g->addWidget(dtpInicio, 1, 1);
        g->addWidget(lblFinal, 1, 2);
        g->addWidget(dtpFinal, 1, 3);
    }
    // The empty fifth column takes the spare width, which keeps captions and fields together on
    // the left.
    g->setColumnStretch(4, 1);
    return g;
}

QHBoxLayout *BaseRelatorio::linhaBotoes()
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    if (btnExcel)
        botoes->addWidget(btnExcel);
    if (btnImprime)
        botoes->addWidget(btnImprime);
    return botoes;
}

void BaseRelatorio::iniciaFiltro(bool todas)
{
    cmbLojas->clear();
    if (todas)
        cmbLojas->addItem(QStringLiteral("00-Todas as lojas"));
    const QStringList &lojasRede = m_meios.sessao.lojasRede;
    // Entry 0 of the chain's list is skipped; the stores offered start at entry 1, as
    // `primeiraLoja` also assumes.
    for (qsizetype i = 1; i < lojasRede.size(); ++i)
        cmbLojas->addItem(lojasRede[i]);
    // QComboBox selects the first item added to an empty list, so the choice is cleared explicitly
    // to make the user pick one.
    cmbLojas->setCurrentIndex(-1);
    if (!dtpInicio)
        return;
    const QDate hoje = relogio::hoje();
    dtpInicio->setDate(hoje);
    dtpFinal->setDate(hoje);
}

// The first two characters of the entry are the store code. With nothing chosen the code is empty
// and the check passes, so requiring a choice is left to `lojaEscolhida`. "00" is not exempt: it
// goes through the rights check like any other code.
bool BaseRelatorio::confereLoja()
{
    const QString codigo = cmbLojas->currentText().left(2);
    if (codigo.isEmpty() || m_meios.acessos.ChecaUsuLoja(codigo))
        return true;
    avisa(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo);
    cmbLojas->setCurrentIndex(-1);
    cmbLojas->showPopup();
    return false;
}

// "00-Todas as lojas" counts as a choice, since it sits at index 0.
bool BaseRelatorio::lojaEscolhida()
{
    if (cmbLojas->currentIndex() >= 0)
        return true;
    avisa(QStringLiteral("Selecione uma loja."));
    return false;
}

bool BaseRelatorio::periodoValido()
{
    // Equal dates are valid, and a window without date pickers passes. Only the final date is
    // reset after a refusal, and the answer stays false, so the caller has to run the check again
    // before using the period.
    if (!dtpInicio || !dtpInicio->date().isValid() || !dtpFinal->date().isValid() ||
        dtpFinal->date() >= dtpInicio->date())
        return true;
    avisa(QStringLiteral("A data inicial não pode ser maior que a data final."));
    dtpFinal->setDate(relogio::hoje());
    return false;
}

// "07-Centro" gives 7 and "00-Todas as lojas" gives 0. An empty choice also gives 0, so call
// `lojaEscolhida` first where the two must be told apart.
int BaseRelatorio::codigoLoja() const
{
    return cmbLojas->currentText().left(2).toInt();
}

QString BaseRelatorio::nomeLoja() const
{
    return TFuncGerais::parteTexto(cmbLojas->currentText(), QStringLiteral(" | "));
}

std::optional<int> BaseRelatorio::limite() const
{
    if (!edtQuantLinhas)
        return std::nullopt;
    // Nine digits at most keep the value within an int: 999999999 fits, while a longer number
    // could make toInt fail and return 0, which would mean no limit.
    const int n = TFuncGerais::So_NumerosT(edtQuantLinhas->text()).left(9).toInt();
    if (n <= 0)
        return std::nullopt;
    return n;
}

QString BaseRelatorio::dia(const TSeletorData *d)
{
    return TFuncGerais::Dat_Car(d->date());
}

// Needs a window on TFormBase with the typed period, because `m_form` and both fields are used
// untested. The window calls it itself; the constructor does not.
void BaseRelatorio::ligaEnter()
{
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        m_form->OnKeyPress(e,
                           [this](QObject *campo, QChar &k)
                           {
                               if (k == QChar(13))
                                   m_form->Datas(campo);
                           });
}

std::optional<std::pair<QDate, QDate>> BaseRelatorio::periodoDigitado() const
{
    const QString ini = edt_Inicial->text().trimmed();
    const QString fim = edt_Final->text().trimmed();
    const auto le = m_dataInteira ? leDataCampo : dataDigitada;
    const auto dIni = le(ini);
    const auto dFim = le(fim);
    // Both readings are tested before they are dereferenced for the comparison. A period of a
    // single day is accepted.
    if (ini.size() < 6 || fim.size() < 6 || !dIni || !dFim || *dIni > *dFim)
        return std::nullopt;
    return std::pair{*dIni, *dFim};
}

// Drops the three-character prefix and anything from the bar on: "01-Centro | Sul" has its bar at
// 10, so seven characters are taken from position 3 and trimmed to "Centro". With no entry after
// the first, the name is empty.
QString BaseRelatorio::primeiraLoja() const
{
    const QStringList &lojasRede = m_meios.sessao.lojasRede;
    if (lojasRede.size() < 2)
        return QString();
    const QString &e = lojasRede[1];
    const qsizetype barra = e.indexOf(u'|');
    return (barra < 0 ? e.mid(3) : e.mid(3, barra - 3)).trimmed();
}

// A template already on disk is left as it is. The path is returned whether or not the fetch
// succeeded, so a file still missing shows up when the report is loaded.
QString BaseRelatorio::caminhoModelo(const QString &nome, bool atualiza) const
{
    const QString caminho = TDataModule1R::templatePath(nome);
    if (atualiza && !QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, nome, m_meios.sessao.pastaVersao);
    return caminho;
}

void BaseRelatorio::versao(report::Report &rel) const
{
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + m_meios.configuracao.versao);
}

void BaseRelatorio::previa(report::Report &rel)
{
    if (rel.prepare())
        rel.showPreview(m_janela);
    else
        avisa(rel.errorString());
}

bool BaseRelatorio::preparaModelo(report::Report &rel, const QString &caminho,
                                  const std::function<void(report::Report &)> &variaveis)
{
    if (!rel.loadFromFile(caminho))
    {
        avisa(QStringLiteral("ATENÇÃO: Relatório Não Encontrado. Avise ao Suporte"));
        return false;
    }
    rel.setVariable(QStringLiteral("LojaAtual"), primeiraLoja());
    versao(rel);
    // The window's variables come after the common ones and before prepare(), so that they are in
    // place when the report is built.
    if (variaveis)
        variaveis(rel);
    if (rel.prepare())
        return true;
    avisa(rel.errorString());
    return false;
}

db::DbQuery &BaseRelatorio::consultaRelatorio() const
{
    return relatorios().Qry1;
}

// The query is closed before the connection it ran on is dropped. This affects the module itself,
// so other users of its `Qry1` lose their rows too.
void BaseRelatorio::fechaConsulta() const
{
    m_relatorio.Qry1.Close();
    m_relatorio.Desconecta();
}

bool BaseRelatorio::passoBanco(const Falha &falha, const std::function<void()> &passo)
{
    // `avisa` takes no title, so the titles in `falha` are dropped. Going through the means rather
    // than `m_form` lets plain windows use this step as well.
    return janelas::passoBanco(
        m_meios, [this](const QString &texto, const QString &) { avisa(texto); }, falha, passo);
}

bool abreImpressao(TFormBase *janela, TDataModule1R &relatorios, const PassoImpressao &passo,
                   const std::function<void()> &abre)
{
    // A failed connection runs `semConexao` and neither `abre` nor `depois`, which belongs to a
    // failed statement.
    if (passo.conecta && !conectaRelatorios(janela, relatorios, passo.tituloConexao))
    {
        if (passo.semConexao)
            passo.semConexao();
        return false;
    }
    // Runs also when `conecta` is false, in which case no connection has been made at this point.
    if (passo.conectado)
        passo.conectado();
    const Falha falha{.local = passo.local,
                      .texto = passo.noRelatorio ? SemConexaoNoRelatorio : SemConexaoR,
                      .titulo = passo.titulo,
                      .depois = passo.depois,
                      .tituloDetalhe = passo.tituloDetalhe,
                      .desconecta = false};
    return janelas::passoBanco(janela, falha, abre);
}

bool imprimeNoModulo(TFormBase *janela, TDataModule1R &dmr, const ImpressaoModulo &p)
{
    if (!abreImpressao(janela, dmr, p.passo,
                       [&]
                       {
                           db::DbQuery &q = dmr.Qry1;
                           // Any earlier result is closed before `prepara` changes the statement.
                           q.Close();
                           p.prepara(q);
                           q.Open();
                       }))
        return false;
    // The query stays open through loading, prepare and preview, because the report reads its rows
    // from it. A template that fails to load or prepare still ends in true: the answer covers only
    // the connection and the statement.
    if (dmr.CarregaRelatorio(p.modelo, p.tituloModelo, p.atualiza, janela))
    {
        report::Report &rel = dmr.frxReport11;
        if (p.variaveis)
            p.variaveis(rel);
        if (rel.prepare())
            rel.showPreview(janela);
        else
            janela->Mensagem(rel.errorString(), p.tituloModelo);
    }
    dmr.Qry1.Close();
    return true;
}

// For windows on TFormBase only, as `m_form` is passed on without a null test.
bool BaseRelatorio::abreImpressao(const PassoImpressao &passo, const std::function<void()> &abre)
{
    return janelas::abreImpressao(m_form, m_relatorio, passo, abre);
}

bool BaseRelatorio::conectaCentral()
{
    return m_form ? conecta(m_form) : conectaModulo(m_meios);
}
} // namespace janelas
