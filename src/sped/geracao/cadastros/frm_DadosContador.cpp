#include "sped/geracao/cadastros/frm_DadosContador.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "registries/enderecos/frm_ConsMun.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

TfrmDadosContador *frmDadosContador = nullptr;

const QString TfrmDadosContador::Titulo = QStringLiteral(" Dados do Contador");

namespace
{
const QString SqlLeitura = QStringLiteral(
    "SELECT cnpj_cpf, tipo_id, nome, endereco, numero, complemento, bairro, cidade, estado, cep, cod_uf, cod_mun, "
    "fones, email, crc, id FROM public.contador WHERE id = 1");
const QString SqlAtualiza = QStringLiteral(
    "UPDATE public.contador SET cnpj_cpf = :cnpj_cpf, tipo_id = :tipo_id, nome = :nome, endereco = :endereco, "
    "numero = :numero, complemento = :complemento, bairro = :bairro, cidade = :cidade, estado = :estado, cep = :cep, "
    "cod_uf = :cod_uf, cod_mun = :cod_mun, fones = :fones, email = :email, crc = :crc, id = :id WHERE id = 1");
const QString SqlInsere = QStringLiteral(
    "INSERT INTO public.contador (cnpj_cpf, tipo_id, nome, endereco, numero, complemento, bairro, cidade, estado, cep, "
    "cod_uf, cod_mun, fones, email, crc, id) VALUES (:cnpj_cpf, :tipo_id, :nome, :endereco, :numero, :complemento, "
    ":bairro, :cidade, :estado, :cep, :cod_uf, :cod_mun, :fones, :email, :crc, :id)");
} // namespace

TfrmDadosContador::TfrmDadosContador(QWidget *parent) : TFormBase(parent)
{
    if (!frmDadosContador)
        frmDadosContador = this;
    setObjectName(QStringLiteral("frmDadosContador"));
    setWindowTitle(Titulo);
    const auto edit = [this](const char *nome, int max)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (max > 0)
            TFormBase::setMaxLength(e, max);
        return e;
    };
    cmbCnpjCpf = new QComboBox(this);
    cmbCnpjCpf->setObjectName(QStringLiteral("cmbCnpjCpf"));
    cmbCnpjCpf->addItems({QStringLiteral(" Informa CNPJ"), QStringLiteral(" Informa CPF")});
    edtCnpjCpf = edit("edtCnpjCpf", 18);
    edtRazaoSocial = edit("edtRazaoSocial", 45);
    edtCRC = edit("edtCRC", 14);
    edtEndereco = edit("edtEndereco", 45);
    edtNumero = edit("edtNumero", 5);
    edtComplemento = edit("edtComplemento", 30);
    edtBairro = edit("edtBairro", 35);
    edtCidade = edit("edtCidade", 35);
    edtEstado = edit("edtEstado", 2);
    edtEstado->setText(QStringLiteral("RJ"));
    edtNomeEstado = edit("edtNomeEstado", 0);
    edtNomeEstado->setReadOnly(true);
    edtCep = edit("edtCep", 8);
    TFormBase::setNumbersOnly(edtCep);
    edtCodigoUF = edit("edtCodigoUF", 2);
    TFormBase::setNumbersOnly(edtCodigoUF);
    edtCodigoUF->setReadOnly(true);
    edtCodMun = edit("edtCodMun", 5);
    TFormBase::setNumbersOnly(edtCodMun);
    edtCodMun->setReadOnly(true);
    edtTelefones = edit("edtTelefones", 25);
    edtEmail = edit("edtEmail", 110);
    btnMunicipios = new QPushButton(QStringLiteral("Consulta Códigos Municípios"), this);
    btnMunicipios->setObjectName(QStringLiteral("btnMunicipios"));
    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));

    auto *g = new QGridLayout(this);
    int lin = 0;
    const auto par = [&](const QString &rotulo, QWidget *w, int col = 0, int span = 3)
    {
        g->addWidget(janelas::rotulo(rotulo, this), lin, col, Qt::AlignRight);
        g->addWidget(w, lin, col + 1, 1, span);
    };
    g->addWidget(cmbCnpjCpf, lin, 0);
    g->addWidget(edtCnpjCpf, lin, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("CRC"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtCRC, lin++, 3);
    par(QStringLiteral("Nome / Razão Social"), edtRazaoSocial);
    ++lin;
    par(QStringLiteral("Endereço"), edtEndereco);
    ++lin;
    par(QStringLiteral("Número"), edtNumero, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Complemento"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtComplemento, lin++, 3);
    par(QStringLiteral("Bairro"), edtBairro, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("CEP"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtCep, lin++, 3);
    par(QStringLiteral("Estado"), edtEstado, 0, 1);
    g->addWidget(edtNomeEstado, lin, 2, 1, 2);
    ++lin;
    g->addWidget(btnMunicipios, lin++, 1, 1, 3, Qt::AlignLeft);
    par(QStringLiteral("Cód. UF"), edtCodigoUF, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Cód. Município"), this), lin, 2, Qt::AlignRight);
    g->addWidget(edtCodMun, lin++, 3);
    par(QStringLiteral("Cidade"), edtCidade);
    ++lin;
    par(QStringLiteral("Telefones"), edtTelefones);
    ++lin;
    par(QStringLiteral("E-mail"), edtEmail);
    ++lin;
    g->addWidget(btnSalvar, lin, 3, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    connect(cmbCnpjCpf, &QComboBox::activated, this, &TfrmDadosContador::mascaracnpjcpf);
    connect(btnMunicipios, &QPushButton::clicked, this, &TfrmDadosContador::btnMunicipiosClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmDadosContador::btnSalvarClick);
    FormCreate();
    const auto enter = [](auto handler)
    {
        return [handler](QObject *, QChar &key)
        {
            if (key == QChar(13))
                handler();
        };
    };
    OnKeyPress(edtCnpjCpf, enter([this] { edtCnpjCpfKeyPress(); }));
    OnKeyPress(edtEmail, enter([this] { edtEmailKeyPress(); }));
    OnKeyPress(edtEstado, enter([this] { edtEstadoKeyPress(); }));
    OnExit(edtCep, [this](QObject *s) { RotZer(s); });
    resize(640, 420);
}

TfrmDadosContador::~TfrmDadosContador()
{
    if (frmDadosContador == this)
        frmDadosContador = nullptr;
}

void TfrmDadosContador::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmDadosContador::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmDadosContador::FormShow()
{
    Public_id = 0;
    BuscaSql(SqlLeitura, QStringLiteral("Cons"));
}

void TfrmDadosContador::FormClose()
{
    DataModulo1->Qry1.setFetchBlock(2000);
    DataModulo1->Qry1.Close();
    DataModulo1->Desconecta();
}

void TfrmDadosContador::mascaracnpjcpf()
{
    const QString digitos = So_Numeros(edtCnpjCpf->text());
    if (cmbCnpjCpf->currentIndex() == 1)
        edtCnpjCpf->setInputMask(QStringLiteral("000.000.000-00;_"));
    else
        edtCnpjCpf->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    edtCnpjCpf->setText(digitos);
}

void TfrmDadosContador::edtCnpjCpfKeyPress()
{
    const QString digitos = So_Numeros(edtCnpjCpf->text());
    if (digitos.isEmpty())
        return;
    const bool cpf = cmbCnpjCpf->currentIndex() == 1;
    if (cpf ? TFuncGerais::isCPF(digitos) : TFuncGerais::isCNPJ(digitos))
        return;
    Mensagem(cpf ? QStringLiteral("CPF Inválido") : QStringLiteral("CNPJ Inválido"),
             cpf ? QStringLiteral("Validação CPF") : QStringLiteral("Validação Cnpj"));
    edtCnpjCpf->clear();
    edtCnpjCpf->setFocus();
}

void TfrmDadosContador::edtEmailKeyPress()
{
    const QString t = edtEmail->text().trimmed();
    if (t.size() <= 7 || t.count(u'.') == 0 || t.count(u'@') > 1)
    {
        Mensagem(QStringLiteral("Informe corretamente o Email"), QStringLiteral("email"));
        edtEmail->clear();
    }
}

void TfrmDadosContador::edtEstadoKeyPress()
{
    edtNomeEstado->clear();
    const QString uf = TFuncGerais::RetornaUF(edtEstado->text());
    if (uf.startsWith(u'|'))
    {
        edtNomeEstado->setText(TFuncGerais::Le_Campo(2, uf));
        return;
    }
    Mensagem(QStringLiteral("Sigla de UF Incorreta"), QStringLiteral("Valida UF"));
    edtEstado->setFocus();
}

void TfrmDadosContador::btnMunicipiosClick()
{
    if (edtEstado->text().size() < 2)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Pesquisa IBGE"));
        edtEstado->setFocus();
        return;
    }
    edtEstado->setText(edtEstado->text().toUpper());
    QPointer<TfrmConsMun> mun = new TfrmConsMun(this);
    mun->edtUF->setText(edtEstado->text());
    ui::execModal(mun);
    if (mun)
    {
        const QString codigo = mun->edtCodMun->text();
        if (codigo.size() == 7)
        {
            edtCodMun->setText(codigo.mid(2, 5));
            edtCodigoUF->setText(codigo.left(2));
            edtCidade->setText(mun->edtCidadeSelect->text());
        }
        delete mun;
    }
    edtTelefones->setFocus();
}

bool TfrmDadosContador::Validacoes()
{
    const auto recusa = [this](QLineEdit *e, const QString &texto, const QString &titulo = QStringLiteral("Validação"))
    {
        Mensagem(texto, titulo);
        e->clear();
        e->setFocus();
        return false;
    };
    const QString digitos = So_Numeros(edtCnpjCpf->text());
    const bool cpf = cmbCnpjCpf->currentIndex() == 1;
    if (!digitos.isEmpty())
    {
        if (cpf && !TFuncGerais::isCPF(digitos))
            return recusa(edtCnpjCpf, QStringLiteral("CPF Inválido"), QStringLiteral("Validação CPF"));
        if (!cpf && !TFuncGerais::isCNPJ(digitos))
            return recusa(edtCnpjCpf, QStringLiteral("CNPJ Inválido"), QStringLiteral("Validação Cnpj"));
    }
    if (edtCnpjCpf->text().isEmpty())
        return recusa(edtCnpjCpf, QStringLiteral("Cnpj / Cpf Inválido"));
    if (edtEmail->text().isEmpty())
        return recusa(edtEmail, QStringLiteral("Email Inválido"));
    if (edtRazaoSocial->text().isEmpty())
        return recusa(edtRazaoSocial, QStringLiteral("Nome / Razão Social, informe, por favor."));
    if (edtEndereco->text().isEmpty())
        return recusa(edtEndereco, QStringLiteral("Endereço, informe, por favor."));
    if (edtNumero->text().isEmpty())
        return recusa(edtNumero, QStringLiteral("Número, informe, por favor."));
    if (edtBairro->text().isEmpty())
        return recusa(edtBairro, QStringLiteral("Bairro, informe, por favor."));
    if (edtCep->text().isEmpty())
        return recusa(edtCep, QStringLiteral("CEP, informe, por favor."));
    // What the SPED runs refuse is refused here already, with their own texts.
    if (digitos.size() < 7)
        return recusa(edtCnpjCpf, QStringLiteral("Cpf / Cnpj Contador"));
    if (edtRazaoSocial->text().size() < 4)
        return recusa(edtRazaoSocial, QStringLiteral("Nome Contador Inválido"));
    if (So_Numeros(edtCep->text()).size() < 8)
        return recusa(edtCep, QStringLiteral("Código de CEP Contador Inválido"));
    if ((edtCodigoUF->text() + edtCodMun->text()).size() < 7)
    {
        Mensagem(QStringLiteral("Código do Estado Município do Contador Inválido"), QStringLiteral("Validação"));
        btnMunicipios->setFocus();
        return false;
    }
    return true;
}

void TfrmDadosContador::btnSalvarClick()
{
    if (!Validacoes())
        return;
    if (bExiste)
    {
        if (BuscaSql(SqlAtualiza, QStringLiteral("Atu")) != u"ERR")
        {
            Mensagem(QStringLiteral("Atualizado com Sucesso"), QStringLiteral("Contador"));
            close();
        }
    }
    else if (BuscaSql(SqlInsere, QStringLiteral("Ins")) != u"ERR")
    {
        Mensagem(QStringLiteral("Gravado com Sucesso"), QStringLiteral("Contador"));
        close();
    }
}

QString TfrmDadosContador::BuscaSql(const QString &lSql, const QString &lOperacao)
{
    const auto semConexao = [this](const QString &erro)
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"), QStringLiteral("Conexão com Banco"));
        Mensagem(erro, QStringLiteral("Contador"));
        return QStringLiteral("ERR");
    };
    if (!DataModulo1->Conecta())
        return QStringLiteral("ERR");
    db::DbQuery q(&DataModulo1->FDConnection1);
    try
    {
        q.setSql(lSql);
        if (lOperacao == u"Cons")
        {
            q.Open();
            if (q.Eof())
            {
                bExiste = false;
                return QStringLiteral("ERR");
            }
            bExiste = true;
            const auto f = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
            cmbCnpjCpf->setCurrentIndex(f("tipo_id") == u"1" ? 1 : 0);
            edtCnpjCpf->setText(f("cnpj_cpf"));
            edtRazaoSocial->setText(f("nome"));
            edtEndereco->setText(f("endereco"));
            edtNumero->setText(f("numero"));
            edtComplemento->setText(f("complemento"));
            edtBairro->setText(f("bairro"));
            edtCidade->setText(f("cidade"));
            edtEstado->setText(f("estado"));
            edtCep->setText(f("cep"));
            edtCodigoUF->setText(f("cod_uf"));
            edtCodMun->setText(f("cod_mun"));
            edtTelefones->setText(f("fones"));
            edtEmail->setText(f("email"));
            edtCRC->setText(f("crc"));
            Public_id = q.FieldByName(QStringLiteral("id")).AsInteger();
            q.Close();
            return QString();
        }
        const auto p = [&q](const char *nome, const QString &valor)
        { q.ParamByName(QString::fromLatin1(nome)).setAsString(valor); };
        q.ParamByName(QStringLiteral("tipo_id")).setAsInteger(cmbCnpjCpf->currentIndex());
        p("cnpj_cpf", edtCnpjCpf->text());
        p("nome", edtRazaoSocial->text());
        p("endereco", edtEndereco->text());
        p("numero", edtNumero->text());
        p("complemento", edtComplemento->text());
        p("bairro", edtBairro->text());
        p("cidade", edtCidade->text());
        p("estado", edtEstado->text());
        p("cep", edtCep->text());
        p("cod_uf", edtCodigoUF->text());
        p("cod_mun", edtCodMun->text());
        p("fones", edtTelefones->text());
        p("email", edtEmail->text());
        p("crc", edtCRC->text());
        q.ParamByName(QStringLiteral("id")).setAsInteger(1);
        q.ExecSQL();
        q.Close();
        return QString();
    }
    catch (const db::DbError &e)
    {
        return semConexao(e.message());
    }
}
