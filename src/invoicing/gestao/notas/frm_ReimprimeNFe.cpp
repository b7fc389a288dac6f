#include "invoicing/gestao/notas/frm_ReimprimeNFe.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/ReimpressaoSql.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <exception>

TfrmReimprimeNFe::TfrmReimprimeNFe(QWidget *parent, const janelas::Meios &m) : TBaseNFe(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmReimprimeNFe"));
    setWindowTitle(QStringLiteral("Reimprime Nota Fiscal - XMLs"));
    // only the heading of the base serves here
    nfe::gestao::escondeBase(this, {lbl_MensagemNFe});
    lbl_MensagemNFe->setText(QStringLiteral("< Reimpressão do DANFE >"));

    const auto campo = [this](const char *nome, bool leitura = true)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(leitura);
        return e;
    };
    cb_Loja = new QComboBox(this);
    cb_Loja->setObjectName(QStringLiteral("cb_Loja"));
    edt_Nota = campo("edt_Nota", false);
    setNumbersOnly(edt_Nota);
    setMaxLength(edt_Nota, 9);
    edt_Nota->setToolTip(QStringLiteral("Notas de Emissão Própria: escolha a Loja, informe Número e Série"));
    edt_Serie = campo("edt_Serie", false);
    setNumbersOnly(edt_Serie);
    setMaxLength(edt_Serie, 3);
    edt_Cnpj = campo("edt_Cnpj");
    edt_Emissao = campo("edt_Emissao");
    edt_Protocolo = campo("edt_Protocolo");
    edt_Status = campo("edt_Status");
    edt_Mensagem = campo("edt_Mensagem");
    edt_Chave = campo("edt_Chave");
    edt_Chave->setMinimumWidth(edt_Chave->fontMetrics().horizontalAdvance(QString(48, u'0')));
    edt_NatOp = campo("edt_NatOp");
    lbl_Regime = new QLabel(this);
    lbl_Regime->hide();
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();
    btnImporta = new QPushButton(QStringLiteral("Importa"), this);
    btnImporta->setToolTip(QStringLiteral("XM de Terceiros: escolha o arquivo XML"));
    btnRetorna = new QPushButton(QStringLiteral("Retorna"), this);

    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const char *rotulo, QWidget *w, int col = 0, int span = 3)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this), l, col);
        g->addWidget(w, l, col + 1, 1, span);
    };
    linha("Loja", cb_Loja);
    ++l;
    linha("Número Nota", edt_Nota, 0, 1);
    linha("Série", edt_Serie, 2, 1);
    ++l;
    linha("CNPJ", edt_Cnpj, 0, 1);
    linha("Emissão", edt_Emissao, 2, 1);
    ++l;
    linha("Protocolo", edt_Protocolo, 0, 1);
    linha("Status", edt_Status, 2, 1);
    ++l;
    linha("Mensagem", edt_Mensagem);
    ++l;
    linha("Chave NFe", edt_Chave);
    ++l;
    linha("Nat.Operação", edt_NatOp);
    ++l;
    g->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbl_Regime);
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch(1);
    botoes->addWidget(btnImporta);
    botoes->addWidget(btnRetorna);
    auto *raiz = qobject_cast<QVBoxLayout *>(layout());
    raiz->addLayout(g);
    raiz->addStretch(1);
    raiz->addLayout(botoes);
    resize(720, 380);

    connect(cb_Loja, &QComboBox::activated, this, [this] { cb_LojaChange(); });
    connect(btnImporta, &QPushButton::clicked, this, [this] { btnImportaClick(); });
    connect(btnRetorna, &QPushButton::clicked, this, &QWidget::close);
    OnKeyPress(edt_Nota, &TfrmReimprimeNFe::edt_NotaKeyPress);
    OnKeyPress(edt_Serie, &TfrmReimprimeNFe::edt_NotaKeyPress);
}

TfrmReimprimeNFe::~TfrmReimprimeNFe() = default;

void TfrmReimprimeNFe::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    setAttribute(Qt::WA_DeleteOnClose);
    TBaseNFe::closeEvent(event);
}

void TfrmReimprimeNFe::FormShow()
{
    lbl_Aguarde->hide();
    pLoja = QStringLiteral("00");
    cb_Loja->clear();
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Loja->addItem(sessao().lojasRede.at(i));
    cb_Loja->setCurrentIndex(-1);
    if (cb_Loja->count() == 1)
    {
        cb_Loja->setCurrentIndex(0);
        cb_LojaChange();
    }
}

void TfrmReimprimeNFe::cb_LojaChange()
{
    if (cb_Loja->currentIndex() >= 0)
        pLoja = cb_Loja->currentText().left(2);
}

void TfrmReimprimeNFe::edt_NotaKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (Sender == edt_Nota)
    {
        edt_Nota->setText(TFuncGerais::completaZerosEsquerda(edt_Nota->text(), 9));
        return;
    }
    edt_Serie->setText(TFuncGerais::completaZerosEsquerda(edt_Serie->text(), 3));
    BuscaNota();
}

bool TfrmReimprimeNFe::le(const QString &rotulo, const std::function<bool()> &leitura)
{
    m_erro = true;
    lbl_Aguarde->show();
    const auto fim = qScopeGuard([this] { lbl_Aguarde->hide(); });
    bool conectou = true;
    bool achou = false;
    const bool rodou =
        janelas::passoBanco(this,
                            {.local = QStringLiteral("Erro Busca SQL ReimprimeNFe"),
                             .texto = QStringLiteral("Erro de Conexão c/Banco ") + rotulo +
                                      QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                             .titulo = QStringLiteral("Erro Lendo Tabela"),
                             .desconecta = false},
                            [&]
                            {
                                if (!(conectou = janelas::conecta(this)))
                                    return;
                                achou = leitura();
                            });
    if (!rodou)
        return false;
    if (!conectou)
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"), QStringLiteral("Erro Lendo Tabela"));
        return false;
    }
    m_erro = false;
    return achou;
}

QString TfrmReimprimeNFe::arquivoDaNota(const QString &pastaMes, const QString &chave)
{
    // the key comes from the database: only letters and digits ever make up a file name here
    static const QRegularExpression soChave(QStringLiteral("^[A-Za-z0-9]{1,60}$"));
    if (!soChave.match(chave).hasMatch())
        return {};
    const QStringList arquivos = QDir(pastaMes).entryList(QDir::Files);
    for (const QString &nome : {chave + QStringLiteral("-nfe.xml"), QStringLiteral("Erro-") + chave + QStringLiteral("-nfe.xml")})
        for (const QString &a : arquivos)
            if (a.compare(nome, Qt::CaseInsensitive) == 0)
                return QDir(pastaMes).filePath(a);
    return {};
}

void TfrmReimprimeNFe::BuscaNota()
{
    if (edt_Nota->text().size() <= 8 || edt_Serie->text().size() < 3)
    {
        Mensagem(QStringLiteral("Informe o Nº da Nota e Série"), {});
        return;
    }
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    const QString chave = pLoja + edt_Serie->text() + edt_Nota->text();
    std::optional<gestao::NotaEmitida> nota;
    if (!le(QStringLiteral("NFe"),
            [&] { return (nota = gestao::ReimpressaoSql(meios().banco.conexao()).nota(chave)).has_value(); }))
    {
        if (!m_erro)
            Mensagem(QStringLiteral("Não Encontrei a Nota na nossa Base de Dados"), {});
        return;
    }
    const QString dataOcor = nota->dataOcor;
    edt_Cnpj->setText(nota->cnpjDest);
    edt_Emissao->setText(TFuncGerais::DataInvToStr(dataOcor));
    edt_Protocolo->setText(nota->protocolo);
    edt_Status->setText(nota->status);
    edt_Mensagem->setText(nota->mensagem);
    const QString chaveNFe = nota->chave.trimmed();
    edt_Chave->setText(chaveNFe);
    pData = QStringLiteral("20") + dataOcor.left(4);

    const QString naoImportei = QStringLiteral("Não pude importar o XML em ");
    std::optional<QString> pastaLida;
    if (!le(QStringLiteral("NFePar"),
            [&] { return (pastaLida = gestao::ReimpressaoSql(meios().banco.conexao()).pastaNFe()).has_value(); }))
    {
        if (!m_erro)
        {
            Mensagem(naoImportei, {});
            Mensagem(QStringLiteral("Tente Localizar Manualmente, por gentileza"), {});
            btnImportaClick();
        }
        return;
    }
    QString pasta = *pastaLida;
    pPastaNFe = pasta;
    QString arquivo;
    if (pasta.size() >= 3)
    {
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        arquivo = arquivoDaNota(pasta + pData, chaveNFe);
    }
    DOVaNFe1.NotasFiscais().Clear();
    if (arquivo.isEmpty())
    {
        Mensagem(naoImportei + pasta, {});
        Mensagem(QStringLiteral("Tente Localizar Manualmente, por gentileza"), {});
        return;
    }
    if (!carrega(arquivo))
        return;
    trataNota();
}

bool TfrmReimprimeNFe::carrega(const QString &arquivo)
{
    TNotasFiscais &notas = DOVaNFe1.NotasFiscais();
    notas.Clear();
    // a file that does not parse is as invalid as one that yields no note: said and logged alike
    const janelas::Falha invalido{.local = QStringLiteral("Erro Load XML, ReimprimeNFe"),
                                  .texto = QStringLiteral("Arquivo NFe Inválido"),
                                  .titulo = {},
                                  .desconecta = false,
                                  .textoRegistro = QStringLiteral("Arquivo ") + arquivo};
    bool leu = false;
    if (janelas::passoFalivel(this, invalido, [&] { leu = notas.LoadFromFile(arquivo) && notas.Count() > 0; }) && !leu)
        janelas::falhou(this, invalido, {});
    if (!leu)
        notas.Clear();
    return leu;
}

void TfrmReimprimeNFe::btnImportaClick()
{
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    const QString arquivo = ui::openFileName(QStringLiteral("Selecione a NFCe"),
                                             pPastaNFe.isEmpty() ? QDir::rootPath() : pPastaNFe,
                                             QStringLiteral("Arquivos NFCe (*.XML *.xml);;Todos os Arquivos (*)"), this);
    if (arquivo.isEmpty())
        return;
    if (!carrega(arquivo))
        return;
    if (!Confirma(QStringLiteral("Confirma Importação do XML ?")))
        return;
    lbl_Aguarde->show();
    trataNota();
    lbl_Aguarde->hide();
    cb_Loja->setEnabled(false);
}

void TfrmReimprimeNFe::trataNota()
{
    const TNFe &nfe = DOVaNFe1.NotasFiscais()[0].NFe();
    const QString doc = nfe.Emit.CNPJCPF;
    edt_Cnpj->setText(TFuncGerais::isCNPJ(doc) ? TFuncGerais::mascaraCNPJ(doc) : TFuncGerais::mascaraCPF(doc));
    edt_Chave->setText(nfe.infNFe.ID.mid(3));
    edt_Emissao->setText(nfe.Ide.dEmi.isValid() ? br::formatDate(nfe.Ide.dEmi.date()) : QString());
    edt_NatOp->setText(nfe.Ide.natOp);
    lbl_Regime->setText(pcnConversaoNFe::CRTToStr(nfe.Emit.CRT) == u"3" ? QStringLiteral("Regime: Lucro Real")
                                                                         : QStringLiteral("Regime: Simples"));
    lbl_Regime->show();
    if (DOVaDFe::Conversao::tpNFToStr(nfe.Ide.tpNF) == u"0")
    {
        Mensagem(QStringLiteral("Tipo de Nota definido c/Entrada no Fornecedor"), QStringLiteral("cTpNf é 1, Nota Entrada"));
        Mensagem(QStringLiteral("Procedimento Cancelado"), QStringLiteral("Importação XML"));
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Imprimir o DANFE ?")))
        return;
    // a DANFE without its templates and settings would print wrong: the print stops here
    if (!ConfiguraDanfe(DOVaNFeDANFEFR1))
    {
        Mensagem(QStringLiteral("Problemas ao Configurar o DANFE, avise ao Suporte, por gentileza"),
                 QStringLiteral("Configuração Danfe"));
        return;
    }
    janelas::passoFalivel(this, janelas::soAviso(QStringLiteral("%1")), [this] { DOVaNFe1.NotasFiscais().Imprimir(); });
}
