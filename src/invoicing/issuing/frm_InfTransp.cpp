#include "invoicing/issuing/frm_InfTransp.h"

#include "nfe/componente/TextoNFe.h"
#include "platform/sys/TextoSaida.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/issuing/TextosEmissao.h"
#include "invoicing/issuing/dados/TransportadoraSql.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "receipt/dados/CamposNota.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloFornecTransp = QStringLiteral("Acesso ao Banco Fornecedores");
const QString TituloCnpj = QStringLiteral("Cnpj Fornecedor");
const QString InformeFornecedor = QStringLiteral("Informe Corretamente o Fornecedor");
} // namespace

TfrmInfTransp::TfrmInfTransp(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TDialogoEmissao(parent, m), m_faces(m)
{
    setupUi();
    FormCreate();
    OnKeyPress(edt_CnpjFab, &TfrmInfTransp::edt_CnpjFabKeyPress);
    OnKeyPress(edt_QtdVol, &TFormBase::SoNumeros);
    OnKeyPress(edt_Liquido, &TFormBase::SoNumerosDecimais3);
    OnKeyPress(edt_Bruto, &TFormBase::SoNumerosDecimais3);
    edt_CnpjFab->installEventFilter(this);
}

TfrmInfTransp::~TfrmInfTransp() = default;

void TfrmInfTransp::setupUi()
{
    setObjectName(QStringLiteral("frmInfTransp"));
    setWindowTitle(QStringLiteral(" Informa Dados Transportador"));
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    const auto campo = [this, g](QLineEdit *&e, const char *nome, const char *rotulo, int linha, int coluna,
                                 int largura, int tamanho, bool somenteLeitura)
    {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(somenteLeitura);
        if (somenteLeitura)
            e->setFocusPolicy(Qt::NoFocus);
        if (tamanho > 0)
            TFormBase::setMaxLength(e, tamanho);
        g->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this), linha, coluna, 1, largura);
        g->addWidget(e, linha + 1, coluna, 1, largura);
    };
    campo(edt_CnpjFab, "edt_CnpjFab", "Cnpj Transportadora", 0, 0, 2, 14, false);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("..."),
                                 QStringLiteral("Consulta Transportadora"), this);
    btnConsulta->setFocusPolicy(Qt::NoFocus);
    g->addWidget(btnConsulta, 1, 2);
    campo(edt_RazaoFab, "edt_RazaoFab", "Razão Social", 0, 3, 4, 0, true);
    campo(edt_Endereco, "edt_Endereco", "Endereço", 2, 0, 4, 0, true);
    campo(edt_Uf, "edt_Uf", "UF", 2, 4, 1, 0, true);
    campo(edt_Municipio, "edt_Municipio", "Município", 2, 5, 2, 0, true);
    campo(edt_Inscricao, "edt_Inscricao", "Inscrição Estadual", 4, 0, 2, 0, true);
    campo(edt_QtdVol, "edt_QtdVol", "Qtde.de Volumes", 4, 2, 1, 6, false);
    campo(edt_Especie, "edt_Especie", "Espécie", 4, 3, 2, 30, false);
    edt_Especie->setToolTip(QStringLiteral("por Exemplo, Caixas, Volumes, etc..."));
    campo(edt_Liquido, "edt_Liquido", "Peso Líquido", 4, 5, 1, 8, false);
    campo(edt_Bruto, "edt_Bruto", "Peso Bruto", 4, 6, 1, 8, false);
    for (QLineEdit *e : {edt_QtdVol, edt_Liquido, edt_Bruto})
        e->setAlignment(Qt::AlignRight);
    edt_CnpjFab->setMinimumWidth(edt_CnpjFab->fontMetrics().horizontalAdvance(QString(16, u'0')));
    edt_RazaoFab->setMinimumWidth(edt_RazaoFab->fontMetrics().horizontalAdvance(QString(40, u'M')) / 2);

    botoesGravaAbandona(raiz, QStringLiteral("Guarda Dados Transportadora"), BtcBtn_Grava, Btc1);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmInfTransp::btnConsultaClick);
    connect(BtcBtn_Grava, &QPushButton::clicked, this, &TfrmInfTransp::BtcBtn_GravaClick);
    connect(Btc1, &QPushButton::clicked, this, &TfrmInfTransp::Btc1Click);
}

bool TfrmInfTransp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edt_CnpjFab && event->type() == QEvent::KeyRelease)
    {
        int key = static_cast<QKeyEvent *>(event)->key();
        edt_CnpjFabKeyUp(watched, key, static_cast<QKeyEvent *>(event)->modifiers());
    }
    return TFormBase::eventFilter(watched, event);
}

void TfrmInfTransp::FormShow()
{
    edt_CnpjFab->clear();
}

void TfrmInfTransp::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13) && !Testa_Cnpj(edt_CnpjFab->text()))
        Mensagem(InformeFornecedor, TituloCnpj);
}

void TfrmInfTransp::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmInfTransp::btnConsultaClick()
{
    TfrmConsFornec consulta(this, m_faces);
    ui::execModal(&consulta);
    edt_CnpjFab->setText(consulta.edtCnpjCpf->text());
    edt_RazaoFab->setText(consulta.edtRazaoSocial->text());
    edt_CnpjFab->setFocus();
}

bool TfrmInfTransp::Testa_Cnpj(const QString &texto)
{
    const QString cnpj = fornecedores::chaveParceiro(m_faces, texto);
    edt_CnpjFab->setText(cnpj);
    // A carrier that is not found must not keep an earlier carrier's data beside the new number.
    for (QLineEdit *e : {edt_RazaoFab, edt_Endereco, edt_Uf, edt_Municipio, edt_Inscricao})
        e->clear();
    QString recusa;
    if (!leTransportadora(cnpj, recusa))
    {
        if (!recusa.isEmpty())
            Mensagem(recusa, TituloFornecTransp);
        return false;
    }
    return true;
}

namespace
{
// The taxpayer type is read as a number: a text that is none fails the row's reading (an empty one is 0).
int inteiroLido(const QString &texto, const QString &campo)
{
    const QString t = texto.trimmed();
    bool ok = t.isEmpty();
    const int valor = ok ? 0 : t.toInt(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("22018"),
                          QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(t, campo));
    return valor;
}
} // namespace

bool TfrmInfTransp::leTransportadora(const QString &cnpj, QString &recusa)
{
    janelas::conecta(this);
    std::optional<QStringList> linha;
    // the statement not opened is the connection notice; a failure while reading the row is told as such
    const auto falha = [](const db::DbError &e)
    {
        if (modulo::falhaModulo(e))
            return janelas::semLeitura();
        return janelas::Falha{.local = {},
                              .texto = QStringLiteral("Erro de Leitura 2 Fornec Cheque a Internet/Firewall, por Favor"),
                              .titulo = emissao::TituloLeitura,
                              .registra = false,
                              .desconecta = false};
    };
    int tipoIcms = 0;
    const auto le = [&]
    {
        linha = emissao::leParceiro(meios().banco, m_faces.leituras, cnpj);
        if (linha)
            tipoIcms = inteiroLido(linha->at(4), QStringLiteral("tip_icms"));
    };
    if (!janelas::passoBancoPorErro(this, falha, le) || !linha)
        return false;
    const auto col = [&linha](int i) { return linha->at(i); };
    edt_Endereco->setText(col(18).trimmed() + QStringLiteral(", ") + col(10).trimmed() + u' ' + col(11).trimmed());
    edt_Municipio->setText(col(13));
    if (col(13).size() < 2)
        recusa = QStringLiteral("ERR.Preencha a Cidade da Transportadora");
    if (col(8).size() < 2)
        recusa = QStringLiteral("ERR.Preencha a Sigla do Estado da Transportadora");
    edt_CnpjFab->setText(col(0));
    edt_RazaoFab->setText(col(2));
    if (col(6).trimmed() == u"0")
    {
        if (!TFuncGerais::isCNPJ(col(0)))
            recusa = QStringLiteral("ERR.CNPJ Inválido");
    }
    else if (!TFuncGerais::isCPF(col(0)))
        recusa = QStringLiteral("ERR.CPF Inválido");
    pTipoIcms = tipoIcms;
    if (pTipoIcms == 2)
        pTipoIcms = 9;
    edt_Uf->setText(col(8));
    edt_Inscricao->setText(col(1));
    if (TFuncGerais::RetornaUF(col(8)) == u"Erro")
        recusa = QStringLiteral("ERR.Sigla do Estado Inválida");
    if (pTipoIcms == 0)
    {
        if (!TFuncGerais::calculaDvInscricao(col(1), col(8)))
            recusa = QStringLiteral("ERR.Inscrição Estadual Inválida");
    }
    else
        edt_Inscricao->clear();
    return recusa.isEmpty();
}

bool TfrmInfTransp::Valida(const QString &texto, int tipo, const QString &nomeCampo)
{
    // Kind 0: a text of at least two characters; any other kind: a number above zero.
    const bool ok = tipo == 0 ? texto.trimmed().size() >= 2 : TFuncGerais::moneyOf(texto) > Money();
    if (!ok)
        Mensagem(QStringLiteral("Informe corretamente, ") + nomeCampo +
                     (tipo == 0 ? QStringLiteral(" da Transportadora") : QString()),
                 QStringLiteral("Validação Dados Transportadora"));
    return ok;
}

void TfrmInfTransp::BtcBtn_GravaClick()
{
    if (!Testa_Cnpj(edt_CnpjFab->text()))
        Mensagem(InformeFornecedor, TituloCnpj);
    const struct
    {
        QLineEdit *campo;
        int tipo;
        const char *nome;
    } regras[] = {
        {edt_CnpjFab, 0, "Cnpj"},
        {edt_Endereco, 0, "Endereço"},
        {edt_Uf, 0, "Sigla UF"},
        {edt_Municipio, 0, "Município"},
        {edt_Inscricao, 0, "Inscrição"},
        {edt_Especie, 0, "Espécie"},
        {edt_QtdVol, 1, "Quantidade de Volumes"},
        {edt_Liquido, 1, "Peso Líquido"},
        {edt_Bruto, 1, "Peso Bruto"},
    };
    for (const auto &r : regras)
        if (!Valida(r.campo->text(), r.tipo, QString::fromUtf8(r.nome)))
            return;
    // the kind of the volumes goes into the note as typed: what no NF-e carries even folded is refused
    if (const std::optional<char32_t> c = textonfe::semLugar(edt_Especie->text(), textonfe::Opcoes{}))
    {
        Mensagem(QStringLiteral("O campo Espécie tem %1, que a NF-e não leva. Retire-o ou troque-o por outro.")
                     .arg(saida::nomeCaractere(*c)),
                 QStringLiteral("Validação Dados Transportadora"));
        return;
    }
    done(QDialog::Accepted);
}

void TfrmInfTransp::Btc1Click()
{
    for (QLineEdit *e : {edt_CnpjFab, edt_RazaoFab, edt_Endereco, edt_Uf, edt_Municipio, edt_Inscricao, edt_QtdVol,
                         edt_Especie, edt_Liquido, edt_Bruto})
        e->clear();
    Mensagem(QStringLiteral("Dados da Transportador serão ignorados"), QStringLiteral("Informa Dados Transportadora"));
    done(QDialog::Rejected);
}

void TfrmInfTransp::FormClose()
{
    meios().banco.Desconecta();
}
