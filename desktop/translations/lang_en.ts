<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BoardDrop</name>
    <message>
        <source>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</source>
        <translation>This device has no profile yet, so the action cannot be placed. Create a profile with “+” first, then drag the action in again.</translation>
    </message>
    <message>
        <source>操作未能保存到此按键，请重试。</source>
        <translation>The action could not be saved on this control. Please try again.</translation>
    </message>
    <message>
        <source>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</source>
        <translation>A folder key and a folder&apos;s back key keep their own action; it cannot be replaced.</translation>
    </message>
    <message>
        <source>这是一个按键：旋钮的操作不能放在这里。</source>
        <translation>This is a button: a knob&apos;s action cannot be placed here.</translation>
    </message>
    <message>
        <source>这是一个旋钮：按键的操作不能放在这里。</source>
        <translation>This is a knob: a button&apos;s action cannot be placed here.</translation>
    </message>
    <message>
        <source>这个操作属于另一种控件，不能放在这里。</source>
        <translation>This action belongs to another kind of control and cannot be placed here.</translation>
    </message>
    <message>
        <source>这个操作不能放进多项操作。</source>
        <translation>This action cannot be placed in a multi action.</translation>
    </message>
    <message>
        <source>这台设备不支持这个操作。</source>
        <translation>This device does not support this action.</translation>
    </message>
    <message>
        <source>只能在同一个配置文件中交换操作。</source>
        <translation>Actions can only be swapped within one profile.</translation>
    </message>
    <message>
        <source>多项操作中的操作只能在同一个多项操作中交换。</source>
        <translation>Actions in a multi action can only be swapped within that multi action.</translation>
    </message>
    <message>
        <source>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</source>
        <translation>A file the action needs could not be copied; the key is unchanged. Please check that the disk has free space.</translation>
    </message>
    <message>
        <source>这里没有可以编辑的操作，未做任何更改。</source>
        <translation>There is no action here to edit; nothing was changed.</translation>
    </message>
</context>
<context>
    <name>DeckInUseNotice</name>
    <message>
        <source>已被其他应用程序使用</source>
        <translation>In use by another application</translation>
    </message>
    <message>
        <source>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</source>
        <translation>A connected deck is in use by another application. It connects here as soon as that application quits.</translation>
    </message>
</context>
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <source>延迟：</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>ActionRingGuide</name>
    <message>
        <source>唤醒预设弹窗</source>
        <translation>Open Profile Pop-up</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>只需要按下视窗按钮，即可显示唤醒预设弹窗。</source>
        <translation>Just press the View button to show the profile pop-up.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>使用光标选择您想要执行的操作，并点击它，就可切换预设文件。</source>
        <translation>Use the cursor to select the action you want and click it to switch profiles.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <source>是否启用 Agent 状态同步？</source>
        <translation>Enable Agent Sync?</translation>
    </message>
    <message>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>Agent Sync must be enabled to use this feature</translation>
    </message>
    <message>
        <source>将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。
后续可在设置中开关此功能。</source>
        <translation>Sync the session state of AI tools to supported devices so you can view it on the device.
You can turn this feature on or off later in Settings.</translation>
    </message>
    <message>
        <source>启用后</source>
        <translation>When enabled</translation>
    </message>
    <message>
        <source>读取会话信息，仅用于设备展示</source>
        <translation>Session info is read only for display on the device</translation>
    </message>
    <message>
        <source>所有数据均在本机处理，不会上传至服务器</source>
        <translation>All data is processed locally and never uploaded to a server</translation>
    </message>
    <message>
        <source>暂不开启</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>我已阅读并同意 </source>
        <translation>I have read and agree to the </translation>
    </message>
    <message>
        <source>《Tavelo Studio 隐私政策》</source>
        <translation>Tavelo Studio Privacy Policy</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <source>选择应用程序</source>
        <translation>Select application</translation>
    </message>
</context>
<context>
    <name>AudioMixer</name>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>adjust</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>Resource:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation>Mute / Unmute</translation>
    </message>
    <message>
        <source>按下将麦克风静音</source>
        <translation>Press to mute microphone</translation>
    </message>
    <message>
        <source>按下开始讲话</source>
        <translation>Press to start speaking</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Adjusted Unit:</translation>
    </message>
</context>
<context>
    <name>AudioMixerVolume</name>
    <message>
        <source>来源：</source>
        <translation>resource:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Adjusted Unit:</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>BaseEditor</name>
    <message>
        <source>该插件已下架</source>
        <translation>This plugin has been removed from the store.</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Network error. Please try again later.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Image Files (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>Image size invalid. Use: ≤%1px, ≤%2KB</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>This GIF is too large to open. Choose a picture that is smaller or has fewer frames.</translation>
    </message>
</context>
<context>
    <name>BaseEditorClass</name>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>此动作缺少插件</source>
        <translation>This action is missing a plugin</translation>
    </message>
    <message>
        <source>马上查看</source>
        <translation>Check now</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>Please enter a title</translation>
    </message>
    <message>
        <source>该设备不支持此插件</source>
        <translation>This device does not support this plugin.</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>退出</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>为%1添加预设文件</source>
        <translation>Add a profile for %1</translation>
    </message>
</context>
<context>
    <name>BluetoothGuideDlg</name>
    <message>
        <source>如何连接设备</source>
        <translation>How to Connect Device</translation>
    </message>
    <message>
        <source>添加蓝牙设备 &gt;</source>
        <translation>Add BT &gt;</translation>
    </message>
    <message>
        <source>在电脑蓝牙打开状态下：&lt;br/&gt;&lt;b&gt;Step1：&lt;/b&gt;打开设备的开关；&lt;br/&gt;&lt;b&gt;Step2：&lt;/b&gt;长按设备“蓝牙切换键”，设备背面的指示灯开始快速闪烁，&lt;br/&gt;设备进入配对状态；</source>
        <translation>With Bluetooth on the computer switched on:&lt;br/&gt;&lt;b&gt;Step1:&lt;/b&gt; Switch the device on;&lt;br/&gt;&lt;b&gt;Step2:&lt;/b&gt; Long-press the device&apos;s Bluetooth switch key until the indicator on the back flashes quickly;&lt;br/&gt;the device is now in pairing mode;</translation>
    </message>
    <message>
        <source>1.打开系统设置，然后点击蓝牙。&lt;br/&gt;2.在设备列表中选择要连接的设备并点击连接。&lt;br/&gt;3.按照屏幕说明完成配对。</source>
        <translation>1.Open System Settings, then click Bluetooth.&lt;br/&gt;2.Select the device you want to connect from the device list and click Connect.&lt;br/&gt;3.Follow on-screen instructions to complete the pairing.</translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>插入自定义标记名称...</source>
        <translation>Insert custom tag name...</translation>
    </message>
    <message>
        <source>自动编号：</source>
        <translation>Auto Numbering:</translation>
    </message>
    <message>
        <source>需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。</source>
        <translation>Requires OBS Studio 30.2.0 or newer. Please upgrade OBS Studio.</translation>
    </message>
    <message>
        <source>录制格式&quot;%1&quot;可能不支持章节标记。请在OBS Studio录制输出设置中选择&quot;Hybrid MP4&quot;</source>
        <translation>The recording format &quot;%1&quot; may not support chapter markers. Please select &quot;Hybrid MP4&quot; in OBS Studio&apos;s recording output settings.</translation>
    </message>
    <message>
        <source>如需添加标记，请先开始录制。</source>
        <translation>To add a marker, please start recording first.</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogImpl</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>当前电脑蓝牙未打开，请开启蓝牙。</source>
        <translation>Bluetooth is currently turned off on your computer. Please turn on Bluetooth.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>确定是否删除该预设文件？</source>
        <translation>Delete this profile?</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>Version update</translation>
    </message>
    <message>
        <source>有了新版本，快去更新吧~</source>
        <translation>A new version is available, update now!</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>Loading failed</translation>
    </message>
    <message>
        <source>退出并重新打开</source>
        <translation>Quit and reopen</translation>
    </message>
</context>
<context>
    <name>CopyTextLabel</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>CreateCompenent</name>
    <message>
        <source>创建</source>
        <translation>Create</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <source>创建默认预设文件</source>
        <translation>Create default profile</translation>
    </message>
    <message>
        <source>为%1创建空白预设文件</source>
        <translation>Create a blank profile for %1</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <source>修改图标</source>
        <translation>Edit Icon</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>Icon Preview</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Re-upload</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Image Files</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>DInfoHelper</name>
    <message>
        <source>拖动插件到这…</source>
        <translation>Drag a plugin here…</translation>
    </message>
    <message>
        <source>插件不支持</source>
        <translation>Plugin not supported</translation>
    </message>
    <message>
        <source>插件丢失</source>
        <translation>Plugin missing</translation>
    </message>
</context>
<context>
    <name>DeckBoard</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>DeviceControlItem</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>DialBoard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DialComboGuideDialog</name>
    <message>
        <source>组合操作引导</source>
        <translation>Combination Operation Guide</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>添加并配置组合操作功能</source>
        <translation>Add and set up the combo action</translation>
    </message>
    <message>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Open Tavelo Studio, drag the &quot;Combo action&quot; plugin onto an empty Dial key, and bind functions to CW (clockwise) and CCW (counter-clockwise).</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>硬件触发组合操作</source>
        <translation>Combo action triggered by hardware</translation>
    </message>
    <message>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>Hold the bound key and turn the knob clockwise for the &quot;CW hotkey&quot; or counter-clockwise for the &quot;CCW hotkey&quot;.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>DialDevice</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>DialLabelWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>拖动插件到这…</source>
        <translation>Drag a plugin here…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <source>按/轻按：</source>
        <translation>Press/Tap:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Rotate CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Rotate CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Press and rotate CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Press and rotate CCW:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>保存您的预设文件</source>
        <translation>Save Your Profile</translation>
    </message>
    <message>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>Max 20 characters. You’ve gone over the limit.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>Network error. Please try again later.</translation>
    </message>
    <message>
        <source>用户名或密码错误</source>
        <translation>Wrong user name or password</translation>
    </message>
    <message>
        <source>验证码不正确</source>
        <translation>Wrong verification code</translation>
    </message>
    <message>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>This email address is not registered, please sign up first</translation>
    </message>
    <message>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>This phone number is not registered, please sign up first</translation>
    </message>
    <message>
        <source>您的手机号码已被注册过</source>
        <translation>This phone number is already registered</translation>
    </message>
    <message>
        <source>您的邮箱已被注册过</source>
        <translation>This email address is already registered</translation>
    </message>
    <message>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>Invalid phone number, please enter an 11-digit number</translation>
    </message>
    <message>
        <source>邮箱格式输入不正确</source>
        <translation>Invalid email address</translation>
    </message>
    <message>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>Invalid verification code, please enter the 6-digit code</translation>
    </message>
    <message>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>Invalid password format: use a combination of letters, digits and symbols</translation>
    </message>
    <message>
        <source>未知错误码: %1</source>
        <translation>Unknown error code: %1</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>来源：</source>
        <translation>resource:</translation>
    </message>
    <message>
        <source>过滤器：</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>FontEditorClass</name>
    <message>
        <source>FontEditor</source>
        <translation>FontEditor</translation>
    </message>
    <message>
        <source>显示标题</source>
        <translation>Show title</translation>
    </message>
    <message>
        <source>底部对齐</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>Top</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>IconLibraryWindow</name>
    <message>
        <source>删除图标包</source>
        <translation>Delete icon pack</translation>
    </message>
    <message>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>Delete the icon pack &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>Icon library</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>Search icons</translation>
    </message>
    <message>
        <source>正在加载图标</source>
        <translation>Loading icons</translation>
    </message>
    <message>
        <source>未找到内容</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>获取图标包</source>
        <translation>Get icon packs</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <source>重命名你的预设文件</source>
        <translation>Rename your profile</translation>
    </message>
    <message>
        <source>保存您的预设文件</source>
        <translation>Save Your Profile</translation>
    </message>
    <message>
        <source>请输入预设名</source>
        <translation>Please enter the file name</translation>
    </message>
    <message>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>Max 40 characters. You’ve gone over the limit.</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <source>双击可换图标，支持多种格式</source>
        <translation>Double-click to change the icon; many formats are supported</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>选择本地文件</source>
        <translation>Choose local file</translation>
    </message>
    <message>
        <source>打开图标库</source>
        <translation>Choose Icon</translation>
    </message>
    <message>
        <source>重置为默认</source>
        <translation>Reset to default</translation>
    </message>
</context>
<context>
    <name>ItemBeanClass</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ItemBeanView</name>
    <message>
        <source>ItemBean</source>
        <translation>ItemBean</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>移至文件夹</source>
        <translation>Move to folder</translation>
    </message>
    <message>
        <source>移至多项操作</source>
        <translation>Move to multi action</translation>
    </message>
</context>
<context>
    <name>KevraKeyWidget</name>
    <message>
        <source>KevraKey</source>
        <translation>KevraKey</translation>
    </message>
</context>
<context>
    <name>KevraRingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TX1</source>
        <translation>TX1</translation>
    </message>
    <message>
        <source>TX2</source>
        <translation>TX2</translation>
    </message>
</context>
<context>
    <name>KevraTalkWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>LumoraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>灯：</source>
        <translation>Light:</translation>
    </message>
    <message>
        <source>值：</source>
        <translation>value:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation>CCT:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>step:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>光效：</source>
        <translation>Effect:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>Light:</translation>
    </message>
</context>
<context>
    <name>MediaSource</name>
    <message>
        <source>来源：</source>
        <translation>resource:</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Play/Stop</translation>
    </message>
    <message>
        <source>播放/从头播放</source>
        <translation>Play / Replay from Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>媒体播放时间显示</source>
        <translation>Media Playback Time Display</translation>
    </message>
    <message>
        <source>播放时：</source>
        <translation>While Playing:</translation>
    </message>
    <message>
        <source>仅显示来源名称</source>
        <translation>Show Source Name Only</translation>
    </message>
    <message>
        <source>显示正计时</source>
        <translation>Show Count-Up Timer</translation>
    </message>
    <message>
        <source>显示倒计时</source>
        <translation>Show Countdown Timer</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
</context>
<context>
    <name>MultiActionListWidget</name>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>从右侧拖一个操作并将其放在此处。</source>
        <translation>Drag an action from the right and drop it here.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <source>内容：</source>
        <translation>Content:</translation>
    </message>
    <message>
        <source>个操作</source>
        <translation>actions</translation>
    </message>
</context>
<context>
    <name>NaviGotoEditor</name>
    <message>
        <source>页码：</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>NaviSwitchEditor</name>
    <message>
        <source>配置文件：</source>
        <translation>Profile:</translation>
    </message>
</context>
<context>
    <name>OpenAccessibilityWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Allow Tavelo Studio to access to use hotkeys</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Go to system settings</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <source>应用/文件：</source>
        <translation>APP/File:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <source>玩法设置</source>
        <translation>Play settings</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <source>玩法设置</source>
        <translation>Play settings</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <source>Select File</source>
        <translation>Select File</translation>
    </message>
</context>
<context>
    <name>PluginListTab</name>
    <message>
        <source>按键</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Knob</translation>
    </message>
</context>
<context>
    <name>PluginTranslations</name>
    <message>
        <source>IP地址</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>扫描局域网</source>
        <translation>Scan LAN</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>扫描中</source>
        <translation>Scanning</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>验证中</source>
        <translation>Verifying</translation>
    </message>
    <message>
        <source>切换</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Prev Page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>音量 -</source>
        <translation>Volume -</translation>
    </message>
    <message>
        <source>音量 +</source>
        <translation>Volume +</translation>
    </message>
    <message>
        <source>忙碌模式</source>
        <translation>Busy Mode</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>未找到设备。</source>
        <translation>No devices found.</translation>
    </message>
    <message>
        <source>该IP下没有设备。</source>
        <translation>No device at this IP.</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <source>%1（启动失败）</source>
        <translation>%1 (failed to start)</translation>
    </message>
    <message>
        <source>启动失败：%1</source>
        <translation>Failed to start: %1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>1.0.1</source>
        <translation>1.0.1</translation>
    </message>
    <message>
        <source>选择插件</source>
        <translation>Select Plugin</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>Debug Mode</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>重新加载插件</source>
        <translation>Reload plugin</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>View logs</translation>
    </message>
    <message>
        <source>删除选中的插件：%1？</source>
        <translation>Delete selected plugin: %1?</translation>
    </message>
    <message>
        <source>插件重新加载失败</source>
        <translation>Failed to reload plugin</translation>
    </message>
    <message>
        <source>请先开启调试模式</source>
        <translation>Please enable debug mode first</translation>
    </message>
    <message>
        <source>未找到该插件的日志文件</source>
        <translation>Log file for this plugin was not found</translation>
    </message>
    <message>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>Enabling debug mode requires restarting the application. Restart now?</translation>
    </message>
    <message>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>Disabling debug mode requires restarting the application. Restart now?</translation>
    </message>
    <message>
        <source>重启程序失败</source>
        <translation>Failed to restart application</translation>
    </message>
</context>
<context>
    <name>PluginWidgetTip</name>
    <message>
        <source>请启动 %1</source>
        <translation>Please start %1</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <source>立即查看</source>
        <translation>View now</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>配置文件：</source>
        <translation>Profile:</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <source>文件名称</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation>Edit Icon</translation>
    </message>
</context>
<context>
    <name>ProfileCreateDialog</name>
    <message>
        <source>导入配置</source>
        <translation>Import Profile</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip)</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>ProfileListWidget</name>
    <message>
        <source>预设文件</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>Export Profile</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
</context>
<context>
    <name>ProfileManager</name>
    <message>
        <source>-副本</source>
        <translation>-copy</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>多语言翻译导出</source>
        <translation>Export multilingual translation</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</translation>
    </message>
    <message>
        <source>删除选中的%1？</source>
        <translation>Delete selected %1?</translation>
    </message>
    <message>
        <source>删除选中的%1个预设文件？</source>
        <translation>Delete the %1 selected profiles?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>其它...</source>
        <translation>others...</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Select Application</translation>
    </message>
    <message>
        <source>Application (*.desktop)</source>
        <translation>Application (*.desktop)</translation>
    </message>
    <message>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>The profile associated with the application already exists. Select another profile please</translation>
    </message>
    <message>
        <source>默认预设文件</source>
        <translation>Default Profile</translation>
    </message>
    <message>
        <source>您已将预设文件</source>
        <translation>You have set the profile</translation>
    </message>
    <message>
        <source>设为默认预设文件</source>
        <translation>as the default profile</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>当前预设的语言:</source>
        <translation>Language of the current profile:</translation>
    </message>
    <message>
        <source>从服务器读取翻译表失败:%1</source>
        <translation>Failed to read the translation table from the server: %1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>Applications</translation>
    </message>
    <message>
        <source>将此文件设置为默认预设文件</source>
        <translation>Set this file as the default profile</translation>
    </message>
    <message>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>If you haven&apos;t set up a specific app configuration, this will be the default profile.</translation>
    </message>
    <message>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>Please select a profile from the list on the left</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;Setup tutorial&lt;/a&gt;</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese (Simplified)</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>Chinese (Traditional)</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>English</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>德文</source>
        <translation>German</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>找不到预设的文件夹</source>
        <translation>the profile&apos;s folder was not found</translation>
    </message>
    <message>
        <source>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</source>
        <translation>The translation table %1 could not be saved. Check that the profile&apos;s folder can be written to and that the disk is not full, then export again.</translation>
    </message>
    <message>
        <source>请先选择要删除的配置文件。</source>
        <translation>Select the profiles to delete first.</translation>
    </message>
    <message>
        <source>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</source>
        <translation>A device keeps at least one profile, so its last profile cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Tavelo Studio软件更新中</source>
        <translation>Tavelo Studio is updating</translation>
    </message>
</context>
<context>
    <name>Q3XWidgetStub</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>上一曲</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>音量+</source>
        <translation>Volume Up</translation>
    </message>
    <message>
        <source>音量-</source>
        <translation>Volume Down</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>未知功能</source>
        <translation>Unknown feature</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>正在上传...</source>
        <translation>Uploading...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>L-</source>
        <translation>L-</translation>
    </message>
    <message>
        <source>R-</source>
        <translation>R-</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Distinguish left/right modifier keys</translation>
    </message>
    <message>
        <source>修饰键-仅热键</source>
        <translation>Modifier keys - hotkeys only</translation>
    </message>
    <message>
        <source>字母数字</source>
        <translation>Alphanumeric</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>Numeric keypad</translation>
    </message>
    <message>
        <source>F 键</source>
        <translation>F keys</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>正在观察键入的按键</source>
        <translation>Watching the keys you type</translation>
    </message>
    <message>
        <source>请输入热键进行匹配</source>
        <translation>Please enter hotkey to match</translation>
    </message>
    <message>
        <source>屏幕亮度+</source>
        <translation>Screen brightness +</translation>
    </message>
    <message>
        <source>屏幕亮度-</source>
        <translation>Screen brightness -</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>左方向</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右方向</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上方向</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下方向</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Home1</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>⇧</source>
        <translation>⇧</translation>
    </message>
    <message>
        <source>⌃</source>
        <translation>⌃</translation>
    </message>
    <message>
        <source>⌥</source>
        <translation>⌥</translation>
    </message>
    <message>
        <source>⌘</source>
        <translation>⌘</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>NumPad 0</source>
        <translation>NumPad 0</translation>
    </message>
    <message>
        <source>NumPad 1</source>
        <translation>NumPad 1</translation>
    </message>
    <message>
        <source>NumPad 2</source>
        <translation>NumPad 2</translation>
    </message>
    <message>
        <source>NumPad 3</source>
        <translation>NumPad 3</translation>
    </message>
    <message>
        <source>NumPad 4</source>
        <translation>NumPad 4</translation>
    </message>
    <message>
        <source>NumPad 5</source>
        <translation>NumPad 5</translation>
    </message>
    <message>
        <source>NumPad 6</source>
        <translation>NumPad 6</translation>
    </message>
    <message>
        <source>NumPad 7</source>
        <translation>NumPad 7</translation>
    </message>
    <message>
        <source>NumPad 8</source>
        <translation>NumPad 8</translation>
    </message>
    <message>
        <source>NumPad 9</source>
        <translation>NumPad 9</translation>
    </message>
    <message>
        <source>NumPad *</source>
        <translation>NumPad *</translation>
    </message>
    <message>
        <source>NumPad +</source>
        <translation>NumPad +</translation>
    </message>
    <message>
        <source>NumPad -</source>
        <translation>NumPad -</translation>
    </message>
    <message>
        <source>NumPad .</source>
        <translation>NumPad .</translation>
    </message>
    <message>
        <source>NumPad /</source>
        <translation>NumPad /</translation>
    </message>
    <message>
        <source>NumPad =</source>
        <translation>NumPad =</translation>
    </message>
    <message>
        <source>NumPad 回车</source>
        <translation>NumPad Enter</translation>
    </message>
    <message>
        <source>NumPad Enter</source>
        <translation>NumPad Enter</translation>
    </message>
    <message>
        <source>NumPad 清除</source>
        <translation>NumPad Clear</translation>
    </message>
    <message>
        <source>NumPad Clear</source>
        <translation>NumPad Clear</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Left Mouse Button</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Middle Mouse Button</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Right Mouse Button</translation>
    </message>
    <message>
        <source>鼠标滚轮上</source>
        <translation>SCROLL UP</translation>
    </message>
    <message>
        <source>鼠标滚轮下</source>
        <translation>SCROLL DOWN</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
    <message>
        <source>请选择是否要替换此操作?</source>
        <translation>Replace this action?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不再询问.</source>
        <translation>No more ask.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>View</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background setting</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>Nickname</translation>
    </message>
    <message>
        <source> 该插件已存在,不用安装</source>
        <translation> This plugin is already installed.</translation>
    </message>
    <message>
        <source> 下载失败,请重试</source>
        <translation> Download failed, please try again.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页功能操作区查看</source>
        <translation> Installed. Find it in the actions of the main window.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页查看配置文件</source>
        <translation> Installed. Find the profile in the main window.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页修改自定义按键图标</source>
        <translation> Installed. Choose the key icons in the main window.</translation>
    </message>
    <message>
        <source> 需要更高版本的软件支持，请更新至最新版本后再试。</source>
        <translation> This needs a newer version of the software. Please update and try again.</translation>
    </message>
    <message>
        <source> 安装失败,请重新安装</source>
        <translation> Installation failed, please install again.</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>长按：</source>
        <translation>Long Press:</translation>
    </message>
</context>
<context>
    <name>RecordPause</name>
    <message>
        <source>未开始录制，无法暂停录制</source>
        <translation>Recording has not started yet, unable to pause recording</translation>
    </message>
</context>
<context>
    <name>ReplayBufferSave</name>
    <message>
        <source>未开始缓存回放，不能保存回放</source>
        <translation>Cache playback has not started, unable to save playback</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景：</source>
        <translation>Scene:</translation>
    </message>
    <message>
        <source>目标：</source>
        <translation>Target:</translation>
    </message>
</context>
<context>
    <name>SceneCollection</name>
    <message>
        <source>场景集合：</source>
        <translation>Scenes:</translation>
    </message>
</context>
<context>
    <name>SceneTransition</name>
    <message>
        <source>转场特效：</source>
        <translation>Transition:</translation>
    </message>
    <message>
        <source>时长(ms)：</source>
        <translation>Duration(ms):</translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation>Keep the same</translation>
    </message>
</context>
<context>
    <name>ScreenSaverDlg</name>
    <message>
        <source>显示按键</source>
        <translation>Display key</translation>
    </message>
    <message>
        <source>隐藏按键</source>
        <translation>Hide key</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>Width alignment</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>Height alignment</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Reset image</translation>
    </message>
    <message>
        <source>本地图像</source>
        <translation>Stored Image</translation>
    </message>
    <message>
        <source>设置图像</source>
        <translation>Set Image</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Image Files (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>无法读取该图像文件。</source>
        <translation>Cannot read this image file.</translation>
    </message>
    <message>
        <source>屏保图像保存失败。</source>
        <translation>Failed to save the screen saver image.</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>Screen saver successfully set. It will be displayed automatically when your computer is locked.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <source>搜索应用程序</source>
        <translation>Search applications</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>偏好设置</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>开启中，请稍等…</source>
        <translation>Enabling, please wait…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>Disabling, please wait…</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>Request timed out</translation>
    </message>
    <message>
        <source>已开启 Agent 状态同步</source>
        <translation>Agent Sync enabled</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Failed to enable Agent Sync</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Failed to disable Agent Sync</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Disconnect before deleting</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>Delete this device?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>Profiles associated with this device will be deleted.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <source>上传日志文件</source>
        <translation>Upload log files</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>语言设置：</source>
        <translation>Language setting:</translation>
    </message>
    <message>
        <source>开机设置：</source>
        <translation>Boot setting:</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>Log file:</translation>
    </message>
    <message>
        <source>打开日志文件夹</source>
        <translation>Open log folder</translation>
    </message>
    <message>
        <source>预设设置：</source>
        <translation>Profile Settings:</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Profile Switch Reminder</translation>
    </message>
    <message>
        <source>Agent 状态同步：</source>
        <translation>Agent Sync:</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Allow Tavelo Studio to access your current Agent status</translation>
    </message>
    <message>
        <source>用户协议：</source>
        <translation>User Agreement:</translation>
    </message>
    <message>
        <source>隐私政策：</source>
        <translation>Privacy Policy:</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Click to View</translation>
    </message>
    <message>
        <source>设备命名：</source>
        <translation>Device Name:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>Device Model:</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial Number:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>Firmware Version:</translation>
    </message>
    <message>
        <source>更新固件1</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>Hardware Version:</translation>
    </message>
    <message>
        <source>触感反馈：</source>
        <translation>Haptic Feedback:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>休眠时间：</source>
        <translation>Sleep Timer:</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2 hours</translation>
    </message>
    <message>
        <source>3小时</source>
        <translation>3 hours</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4 hours</translation>
    </message>
    <message>
        <source>灯效模式：</source>
        <translation>Light Effect:</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Always On</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Always Off</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>距离休眠还剩：</source>
        <translation>Time Until Sleep:</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</source>
        <translation>In &quot;Work mode&quot; the device&apos;s lights follow the Agent&apos;s status.
Turn on Agent status sync on the &quot;General&quot; page.</translation>
    </message>
    <message>
        <source>灯效亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>降噪模式：</source>
        <translation>Noise Reduction:</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Set screen saver</translation>
    </message>
    <message>
        <source>（分辨率：1220*708）</source>
        <translation>(Resolution: 1220*708)</translation>
    </message>
    <message>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>Profile Pop-up (Beta):</translation>
    </message>
    <message>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>On: pressing the window key opens the profile pop-up to switch profiles.
Off: pressing the window key switches the window preview style directly.</translation>
    </message>
    <message>
        <source>旋钮聚焦：</source>
        <translation>Dial Focus:</translation>
    </message>
    <message>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>On: using a knob switches the window to the knob and returns to the previous mode 3 seconds after it stops.
Off: using a knob does not change the window mode.</translation>
    </message>
    <message>
        <source>全局字体设置：</source>
        <translation>Global font:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Key:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>应用2</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>SettingsController</name>
    <message>
        <source>开启中，请稍等…</source>
        <translation>Turning on, please wait…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>Turning off, please wait…</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <source>无法读取该图片</source>
        <translation>Cannot read this image</translation>
    </message>
    <message>
        <source>图片保存失败，请重试</source>
        <translation>Failed to save the image, please try again</translation>
    </message>
</context>
<context>
    <name>SettingsUI</name>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Software Version</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language setting</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>日志文件</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>View logs</translation>
    </message>
    <message>
        <source>上传日志</source>
        <translation>Upload Logs</translation>
    </message>
    <message>
        <source>正在上传...</source>
        <translation>Uploading...</translation>
    </message>
    <message>
        <source>正在检测...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>Profile Switch Reminder</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标</source>
        <translation>Hide menu bar icon</translation>
    </message>
    <message>
        <source>Agent 状态同步</source>
        <translation>Agent Sync</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Allow Tavelo Studio to access your current Agent status</translation>
    </message>
    <message>
        <source>麦克风输入</source>
        <translation>Microphone Input</translation>
    </message>
    <message>
        <source>点击选择</source>
        <translation>Click to Select</translation>
    </message>
    <message>
        <source>效果预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>按键标题</source>
        <translation>Key title</translation>
    </message>
    <message>
        <source>字号大小</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Font color</translation>
    </message>
    <message>
        <source>标题位置</source>
        <translation>Title position</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>User Agreement</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>Click to View</translation>
    </message>
    <message>
        <source>设备命名</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Device Model</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>TX 序列号</source>
        <translation>TX Serial No.</translation>
    </message>
    <message>
        <source>TX1 序列号</source>
        <translation>TX1 serial number</translation>
    </message>
    <message>
        <source>TX2 序列号</source>
        <translation>TX2 serial number</translation>
    </message>
    <message>
        <source>RX 序列号</source>
        <translation>RX Serial No.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>TX 固件版本</source>
        <translation>TX Firmware Version</translation>
    </message>
    <message>
        <source>RX 固件版本</source>
        <translation>RX Firmware Version</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmware Version</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>Hardware Version</translation>
    </message>
    <message>
        <source>更新可用</source>
        <translation>Update Available</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>Device Management</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Delete Device</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>Screen Saver</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>Set screen saver</translation>
    </message>
    <message>
        <source>显示按键 / 隐藏按键</source>
        <translation>Show keys / Hide keys</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>Height alignment</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>Width alignment</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>Reset image</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choose image</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>Image Files (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>Screen saver successfully set. It will be displayed automatically when your computer is locked.</translation>
    </message>
    <message>
        <source>分辨率：1220*708</source>
        <translation>Resolution:1220*708</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>Window POP Feature (Beta)</translation>
    </message>
    <message>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>On: pressing the window key opens the profile pop-up.
Off: pressing the window key switches the window style.</translation>
    </message>
    <message>
        <source>旋钮操作预览</source>
        <translation>Knob Operation Preview</translation>
    </message>
    <message>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>When the knob is triggered, its function appears in the window for 3 seconds.</translation>
    </message>
    <message>
        <source>自动待机</source>
        <translation>Auto Standby</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>从不</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Auto Power Off</translation>
    </message>
    <message>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>Powers off automatically after 1 hour of inactivity.</translation>
    </message>
    <message>
        <source>降噪模式</source>
        <translation>Noise Reduction</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>普通降噪</source>
        <translation>Standard noise reduction</translation>
    </message>
    <message>
        <source>AI降噪</source>
        <translation>AI noise reduction</translation>
    </message>
    <message>
        <source>触感反馈</source>
        <translation>Haptic Feedback</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Lighting Mode</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>In &quot;Work mode&quot; the device&apos;s lights follow the Agent&apos;s status. Turn on Agent status sync on the &quot;General&quot; page.</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>Always On</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>Always Off</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>灯效亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>未安装 Agent</source>
        <translation>Agent not installed</translation>
    </message>
    <message>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>No Agent detected. Please install an Agent before turning this on.</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>Request timed out</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Failed to enable Agent Sync</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Failed to disable Agent Sync</translation>
    </message>
</context>
<context>
    <name>SoniraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>adjust</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>切换监听线路</source>
        <translation>switch monitor</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>输出：</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>本地混音</source>
        <translation>Stored Mix</translation>
    </message>
    <message>
        <source>直播混音</source>
        <translation>Livestream Mix</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>淡入淡出：</source>
        <translation>fade-in-fade-out:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>0.5 秒</source>
        <translation>0.5 s</translation>
    </message>
    <message>
        <source>1.0 秒</source>
        <translation>1.0 s</translation>
    </message>
    <message>
        <source>1.5 秒</source>
        <translation>1.5 s</translation>
    </message>
    <message>
        <source>2.0 秒</source>
        <translation>2.0 s</translation>
    </message>
    <message>
        <source>2.5 秒</source>
        <translation>2.5 s</translation>
    </message>
    <message>
        <source>3.0 秒</source>
        <translation>3.0 s</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>Adjusted Unit:</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>选择文件...</source>
        <translation>Select file...</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>Play/Stop</translation>
    </message>
    <message>
        <source>播放/重启</source>
        <translation>Play/Restart</translation>
    </message>
    <message>
        <source>无淡入淡出</source>
        <translation>No Fade In/Out</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>Fade In</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>Fade Out</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>Fade In/Out</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>SourceVisibility</name>
    <message>
        <source>场景集合：</source>
        <translation>Scenes:</translation>
    </message>
    <message>
        <source>场景：</source>
        <translation>Scene:</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>resource:</translation>
    </message>
</context>
<context>
    <name>StatusCardDialog</name>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>SystemCloseEditor</name>
    <message>
        <source>强制退出</source>
        <translation>Force Quit</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <source>旋转CW：</source>
        <translation>Rotate CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Rotate CCW:</translation>
    </message>
    <message>
        <source>查看引导</source>
        <translation>View Guide</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>Allow Tavelo Studio to access to use hotkeys</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>Go to system settings</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Hotkey:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <source>热键1：</source>
        <translation>Hotkey 1:</translation>
    </message>
    <message>
        <source>热键2：</source>
        <translation>Hotkey 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Press/Tap:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>Rotate CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>Rotate CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>Press and rotate CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>Press and rotate CCW:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>Press/Tap:</translation>
    </message>
    <message>
        <source>旋转：</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>上一曲/下一曲</source>
        <translation>Previous Track/Next Track</translation>
    </message>
    <message>
        <source>音量-/音量+</source>
        <translation>Volume Down/Volume Up</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <source>上一曲</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>Volume Up</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>Volume Down</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>Hotkey:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All documents (*.*)</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Select file...</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditor</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>Image Files (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <source>表盘时间</source>
        <translation>Clock face</translation>
    </message>
    <message>
        <source>日期时间星期</source>
        <translation>Date, time and weekday</translation>
    </message>
    <message>
        <source>时间星期</source>
        <translation>Time and weekday</translation>
    </message>
    <message>
        <source>时间日期</source>
        <translation>Time and date</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>纯背景</source>
        <translation>Plain background</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>Knob</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>Select background</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Select file...</translation>
    </message>
    <message>
        <source>视窗预览</source>
        <translation>Window Preview</translation>
    </message>
    <message>
        <source>请先完成旋钮配置</source>
        <translation>Please configure the knob first</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <source>从剪切板粘贴</source>
        <translation>Paste from Clipboard</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Paste text into the current application</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>Simulate Typing</translation>
    </message>
    <message>
        <source>让文本像手动输入一样出现</source>
        <translation>Show text as if typed manually</translation>
    </message>
</context>
<context>
    <name>SystemTextEditorClass</name>
    <message>
        <source>文本：</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>在发出信息后按“回车”键</source>
        <translation>Press &quot;Return&quot; after sending the text</translation>
    </message>
    <message>
        <source>文本模式</source>
        <translation>Text mode</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>Paste text into the current application</translation>
    </message>
</context>
<context>
    <name>SystemWebSiteEditor</name>
    <message>
        <source>URL：</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>浏览器：</source>
        <translation>Browser:</translation>
    </message>
    <message>
        <source>系统默认浏览器</source>
        <translation>Default Browser</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <source>正在为当前设备升级固件，本次升级约30秒左右，过程中：</source>
        <translation>Updating the firmware of this device. It takes about 30 seconds. Meanwhile:</translation>
    </message>
    <message>
        <source>• 严禁拔除USB连接线</source>
        <translation>• Do not unplug the USB cable</translation>
    </message>
    <message>
        <source>• 禁止电脑进入睡眠模式</source>
        <translation>• Do not let the computer go to sleep</translation>
    </message>
    <message>
        <source>• 避免使用设备按钮</source>
        <translation>• Do not use the device's keys</translation>
    </message>
    <message>
        <source>Tavelo Studio</source>
        <translation>Tavelo Studio</translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>Could not open: %1</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>Updating your device&apos;s Bluetooth firmware. Do not turn off Bluetooth.
During the update:
• keep the computer from sleeping or locking
• do not press the device&apos;s keys
Tip: make sure the battery is charged and the connection to the computer is stable.</translation>
    </message>
    <message>
        <source>固件升级成功！</source>
        <translation>Firmware update successful!</translation>
    </message>
    <message>
        <source>重启中，请等待</source>
        <translation>Rebooting, please wait.</translation>
    </message>
    <message>
        <source>升级失败 error: %1</source>
        <translation>Update failed, error: %1</translation>
    </message>
    <message>
        <source>设备已断开连接，升级已取消。</source>
        <translation>Device disconnected, upgrade cancelled.</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>添加蓝牙设备</source>
        <translation>Add Bluetooth Device</translation>
    </message>
    <message>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Searching for Wi-Fi devices needs location access; please allow it in System Settings</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>Go to settings</translation>
    </message>
    <message>
        <source>Random Action</source>
        <translation>Random Action</translation>
    </message>
    <message>
        <source>Multi Action</source>
        <translation>Multi Action</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>已是最新版本，不需要更新</source>
        <translation>You have the latest version. No update needed.</translation>
    </message>
    <message>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>New firmware found:
• MCU version: %1
• APP version: %2

</translation>
    </message>
    <message>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>New MCU firmware version found: %1

</translation>
    </message>
    <message>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>New APP firmware version found: %1

</translation>
    </message>
    <message>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>No update available. You are already on the latest version.</translation>
    </message>
    <message>
        <source>Tikora 固件升级</source>
        <translation>Tikora Firmware Update</translation>
    </message>
    <message>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>Updating the WM415&apos;s firmware over Wi‑Fi. Do not disconnect Wi‑Fi or the computer&apos;s network.
During the update:
• keep the device powered and do not press its keys
• keep the computer running, without sleep, lock or hibernation
Tip: make sure the power supply and the network are stable so the update is not interrupted.</translation>
    </message>
    <message>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>Failed to retrieve device information. This update has been terminated.</translation>
    </message>
    <message>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>Update started. The device will automatically update and restart. Please wait.</translation>
    </message>
    <message>
        <source>升级启动失败: %1</source>
        <translation>Failed to start the update: %1</translation>
    </message>
    <message>
        <source>网络错误，升级失败: %1</source>
        <translation>Network error, the update failed: %1</translation>
    </message>
    <message>
        <source>在线设备</source>
        <translation>Online Devices</translation>
    </message>
    <message>
        <source>离线设备</source>
        <translation>Offline Devices</translation>
    </message>
    <message>
        <source>当前预设为：</source>
        <translation>Current preset:</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>Drag an action from the right
onto an empty key above.</translation>
    </message>
    <message>
        <source>选择要配置操作的按键。</source>
        <translation>Select the button to drop action.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>View</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background setting</translation>
    </message>
    <message>
        <source>固件升级进行中，请在升级完成后再切换语言。</source>
        <translation>A firmware update is in progress. Please switch the language after the update has finished.</translation>
    </message>
    <message>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>Please restart to finish the language switch.</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Device Offline</translation>
    </message>
    <message>
        <source>准备迁移</source>
        <translation>Prepare for migration</translation>
    </message>
    <message>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>Device not detected. Unable to sync device data. Please connect the device.</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Add Wi-Fi Device</translation>
    </message>
    <message>
        <source>或使用USB连接有线设备</source>
        <translation>Or connect a wired device via USB</translation>
    </message>
    <message>
        <source>查看可支持的设备</source>
        <translation>View Supported Devices</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>新建配置文件</source>
        <translation>Create Profile</translation>
    </message>
    <message>
        <source>编辑配置文件</source>
        <translation>Edit Profile</translation>
    </message>
    <message>
        <source>,请检查返回日志</source>
        <translation>, please check the return logs</translation>
    </message>
    <message>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>No update data received, please check the return logs</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>探索更多</source>
        <translation>Explore More</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>应用商店</source>
        <translation>App Store</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>页码：</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>社区论坛</source>
        <translation>Community Forum</translation>
    </message>
    <message>
        <source>联系创始人</source>
        <translation>Contact Founder</translation>
    </message>
    <message>
        <source>产品生态</source>
        <translation>Product Ecosystem</translation>
    </message>
    <message>
        <source>Tavelo Connect</source>
        <translation>Tavelo Connect</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>切换你的设备</source>
        <translation>Switch your device</translation>
    </message>
    <message>
        <source>在这里快速切换并管理不同设备</source>
        <translation>Quickly switch between and manage your devices here</translation>
    </message>
    <message>
        <source>预设文件切换</source>
        <translation>Profile switching</translation>
    </message>
    <message>
        <source>点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。</source>
        <translation>Click to try it! The &quot;side-by-side layout profiles&quot; switch between creating and office modes in one click for maximum efficiency.</translation>
    </message>
    <message>
        <source>插件调整</source>
        <translation>Adjust plugins</translation>
    </message>
    <message>
        <source>右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势</source>
        <translation>The plugin area on the right is sorted by category with clear modules. Click a function to start creating efficiently right away</translation>
    </message>
    <message>
        <source>创建预设文件</source>
        <translation>Create a profile</translation>
    </message>
    <message>
        <source>点击「+」号，创建你的Deck智能生态</source>
        <translation>Click &quot;+&quot; to build your own smart Deck setup</translation>
    </message>
    <message>
        <source>· 使用教程</source>
        <translation>· Tutorial</translation>
    </message>
    <message>
        <source>· 麦克风输入</source>
        <translation>· Microphone input</translation>
    </message>
    <message>
        <source>· 固件升级</source>
        <translation>· Firmware Update</translation>
    </message>
    <message>
        <source>· 休眠时间</source>
        <translation>· Sleep time</translation>
    </message>
    <message>
        <source>· 降噪模式</source>
        <translation>· Noise reduction</translation>
    </message>
    <message>
        <source>· 灯效模式</source>
        <translation>· Lighting Mode</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>Lighting Mode</translation>
    </message>
    <message>
        <source>休眠时间</source>
        <translation>Sleep time</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>自动切换预设</source>
        <translation>Auto-switch profiles</translation>
    </message>
    <message>
        <source>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</source>
        <translation>Desk clocks cannot be searched for on the local network (%1). Check the network connection and the firewall settings.</translation>
    </message>
    <message>
        <source>日志上传失败，请检查网络连接后重试。</source>
        <translation>The logs could not be uploaded. Check the network connection and try again.</translation>
    </message>
    <message>
        <source>无法下载更新。请检查网络连接后重试。</source>
        <translation>The update could not be downloaded. Check the internet connection and try again.</translation>
    </message>
    <message>
        <source>无法连接更新服务。请检查网络连接后重试。</source>
        <translation>The update service could not be reached. Check the internet connection and try again.</translation>
    </message>
    <message>
        <source>更新服务暂时无法检查更新。请稍后再试。</source>
        <translation>The update service could not check for updates now. Try again later.</translation>
    </message>
    <message>
        <source>更新服务没有返回更新信息。请稍后再试。</source>
        <translation>The update service sent no update information. Try again later.</translation>
    </message>
    <message>
        <source>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</source>
        <translation>Pair the device in the system&apos;s Bluetooth settings; a paired device then shows in TaveloDeck.</translation>
    </message>
    <message>
        <source>无法检查更新：%1。请稍后再试。</source>
        <translation>The update check failed: %1. Try again later.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</source>
        <translation>The profile “%1” has %2 pages, but a profile holds at most %3: only its first %3 pages were kept.</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空旋钮上。</source>
        <translation>Drag an action from the right
onto an empty knob above.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</source>
        <translation>The profile “%1” has %2 pages: the window shows its first %3; the other pages stay stored in the profile.</translation>
    </message>
    <message>
        <source>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</source>
        <translation>The profiles %1 have more than %2 pages: the window shows the first %2 of each; the other pages stay stored in the profiles.</translation>
    </message>
    <message>
        <source>“%1”（%2 页）</source>
        <translation>“%1” (%2 pages)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TikoraStrTranslations</name>
    <message>
        <source>正在连接蓝牙设备...</source>
        <translation>Connecting to the Bluetooth device...</translation>
    </message>
    <message>
        <source>正在扫描Wi-Fi...</source>
        <translation>Scanning for Wi-Fi...</translation>
    </message>
    <message>
        <source>正在扫描蓝牙设备...</source>
        <translation>Scanning for Bluetooth devices...</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>Unknown device</translation>
    </message>
    <message>
        <source>无 Wi-Fi 硬件</source>
        <translation>No Wi-Fi hardware</translation>
    </message>
    <message>
        <source>Wi-Fi 已启用</source>
        <translation>Wi-Fi enabled</translation>
    </message>
    <message>
        <source>Wi-Fi 已禁用</source>
        <translation>Wi-Fi disabled</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>正在下载固件包，退出后将终止升级流程，确认退出？</source>
        <translation>The firmware package is downloading; closing will stop the update. Close anyway?</translation>
    </message>
    <message>
        <source>正在升级固件，现在退出可能会导致升级失败。</source>
        <translation>The firmware is updating; closing now may make the update fail.</translation>
    </message>
    <message>
        <source>确认退出</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>继续升级</source>
        <translation>Continue updating</translation>
    </message>
    <message>
        <source>设备已离线</source>
        <translation>Device is offline.</translation>
    </message>
    <message>
        <source>更多建议</source>
        <translation>More Suggestions</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>授权</source>
        <translation>Authorize</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Add Wi-Fi Device</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. OTA 升级过程中触发返回操作，将会终止本次升级；
5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。</source>
        <translation>1. Keep the software running in the foreground during the upgrade. Do not close it or switch it to the background;
2. Keep the software and device connected throughout the process;
3. Before upgrading, make sure the device battery level is above 30% to ensure a successful upgrade;
4. Going back during the OTA upgrade will terminate the upgrade;
5. During the upgrade, keep the TX microphone within 1 meter of the RX receiver to prevent a weakened signal from causing the upgrade to fail.</translation>
    </message>
    <message>
        <source>未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。</source>
        <translation>No RX receiver connection was detected. Make sure the RX receiver is properly connected to the computer, then try again.</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>1. Optimize some known issues to improve User Experience.
2. Solve the problem of inconsistent linkage.</source>
        <translation>1. Optimize some known issues to improve User Experience.
2. Solve the problem of inconsistent linkage.</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>为确保升级成功，请不要关闭或切换至后台</source>
        <translation>To ensure a successful upgrade, do not close the software or switch it to the background</translation>
    </message>
    <message>
        <source>升级中</source>
        <translation>Upgrading</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>Upgrade Failed</translation>
    </message>
    <message>
        <source>升级失败: %1</source>
        <translation>Upgrade Failed: %1</translation>
    </message>
    <message>
        <source>网络异常，请检查电脑网络连接后重试。</source>
        <translation>Network error. Check the computer&apos;s network connection and try again.</translation>
    </message>
    <message>
        <source>TX and RX</source>
        <translation>TX and RX</translation>
    </message>
    <message>
        <source>TX升级中，请勿断开连接…（共 4 步，第 3 步）</source>
        <translation>Upgrading TX. Do not disconnect… (Step 3 of 4)</translation>
    </message>
    <message>
        <source>RX升级中，请勿断开连接…（共 4 步，第 4 步）</source>
        <translation>Upgrading RX. Do not disconnect… (Step 4 of 4)</translation>
    </message>
    <message>
        <source>正在下载TX固件</source>
        <translation>Downloading TX Firmware</translation>
    </message>
    <message>
        <source>TX固件下载中…（共 4 步，第 1 步）</source>
        <translation>Downloading TX firmware… (Step 1 of 4)</translation>
    </message>
    <message>
        <source>正在下载RX固件</source>
        <translation>Downloading RX Firmware</translation>
    </message>
    <message>
        <source>RX固件下载中…（共 4 步，第 2 步）</source>
        <translation>Downloading RX firmware… (Step 2 of 4)</translation>
    </message>
    <message>
        <source>RX固件下载失败</source>
        <translation>Failed to Download RX Firmware</translation>
    </message>
    <message>
        <source>TX固件下载失败</source>
        <translation>Failed to Download TX Firmware</translation>
    </message>
    <message>
        <source>升级超时,请保持设备连接稳定后重新尝试。</source>
        <translation>Upgrade timed out. Ensure a stable device connection and try again.</translation>
    </message>
    <message>
        <source>未检测到设备连接,请确认设备已正确连接电脑后再试。</source>
        <translation>No device connection was detected. Make sure the device is properly connected to the computer, then try again.</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. 在升级过程中，请不要插拔 USB，否则会升级失败</source>
        <translation>1. Keep the software running in the foreground during the upgrade. Do not close it or switch it to the background;
2. Keep the software and device connected throughout the process;
3. Before upgrading, make sure the device battery level is above 30% to ensure a successful upgrade;
4. During the upgrade, do not plug or unplug the USB cable, or the upgrade will fail.</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>%1 已是最新版本</source>
        <translation>%1 is up to date</translation>
    </message>
    <message>
        <source>设备已离线，升级失败</source>
        <translation>Device offline. Upgrade failed.</translation>
    </message>
    <message>
        <source>Restarting, please wait</source>
        <translation>Restarting, please wait</translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation>Up to Date</translation>
    </message>
    <message>
        <source>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</source>
        <translation>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</translation>
    </message>
    <message>
        <source>版本描述</source>
        <translation>Version Description</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>%1 有新版本固件可更新</source>
        <translation>New firmware is available for %1</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>Upgrade Successful</translation>
    </message>
    <message>
        <source>当前固件无法完成升级,请重新尝试；</source>
        <translation>The current firmware could not be upgraded. Please try again.</translation>
    </message>
    <message>
        <source>升级提示</source>
        <translation>Update Prompt</translation>
    </message>
    <message>
        <source>设备电量低于30%。请先充电后再尝试升级。</source>
        <translation>The device battery level is below 30%. Charge the device before trying again.</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>小红书粉丝数</source>
        <translation>Xiaohongshu Followers</translation>
    </message>
    <message>
        <source>Bilibili粉丝数</source>
        <translation>Bilibili Followers</translation>
    </message>
    <message>
        <source>微博粉丝数</source>
        <translation>Weibo Followers</translation>
    </message>
    <message>
        <source>抖音粉丝数</source>
        <translation>Douyin Followers</translation>
    </message>
    <message>
        <source>YouTube粉丝数</source>
        <translation>YouTube Followers</translation>
    </message>
    <message>
        <source>Instagram粉丝数</source>
        <translation>Instagram Followers</translation>
    </message>
    <message>
        <source>Facebook粉丝数</source>
        <translation>Facebook Followers</translation>
    </message>
    <message>
        <source>TikTok粉丝数</source>
        <translation>TikTok Followers</translation>
    </message>
    <message>
        <source>X粉丝数</source>
        <translation>X Followers</translation>
    </message>
    <message>
        <source>飞书</source>
        <translation>Feishu</translation>
    </message>
    <message>
        <source>钉钉</source>
        <translation>DingTalk</translation>
    </message>
    <message>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <source>Google日历</source>
        <translation>Google Calendar</translation>
    </message>
    <message>
        <source>iCloud日历</source>
        <translation>iCloud Calendar</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>图像创作</source>
        <translation>Image Creation</translation>
    </message>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>世界时间</source>
        <translation>World Time</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>记分板</source>
        <translation>Scoreboard</translation>
    </message>
    <message>
        <source>秒表</source>
        <translation>Stopwatch</translation>
    </message>
    <message>
        <source>番茄时钟</source>
        <translation>Pomodoro Timer</translation>
    </message>
    <message>
        <source>BUSY时钟</source>
        <translation>BUSY Clock</translation>
    </message>
    <message>
        <source>拾音灯</source>
        <translation>Sound Pickup Light</translation>
    </message>
    <message>
        <source>电池电量</source>
        <translation>Battery Level</translation>
    </message>
    <message>
        <source>本地IP</source>
        <translation>Local IP</translation>
    </message>
    <message>
        <source>MQTT 地址</source>
        <translation>MQTT Address</translation>
    </message>
    <message>
        <source>请输入MQTT 地址</source>
        <translation>Please enter MQTT Address</translation>
    </message>
    <message>
        <source>MQTT 端口</source>
        <translation>MQTT Port</translation>
    </message>
    <message>
        <source>请输入MQTT 端口</source>
        <translation>Please enter MQTT Port</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>Optional</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>MQTT 前缀</source>
        <translation>MQTT Prefix</translation>
    </message>
    <message>
        <source>请输入MQTT 前缀</source>
        <translation>Please enter MQTT Prefix</translation>
    </message>
    <message>
        <source>HA 自动发现</source>
        <translation>HA Auto-Discovery</translation>
    </message>
    <message>
        <source>开</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>如何使用？</source>
        <translation>How to Use?</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>User ID</translation>
    </message>
    <message>
        <source>请输入用户ID</source>
        <translation>Please enter User ID</translation>
    </message>
    <message>
        <source>请输入Token</source>
        <translation>Please enter Token</translation>
    </message>
    <message>
        <source>如何获取用户ID？</source>
        <translation>How to get User ID?</translation>
    </message>
    <message>
        <source>用户ID不能为空</source>
        <translation>User ID cannot be empty</translation>
    </message>
    <message>
        <source>Token不能为空</source>
        <translation>Token cannot be empty</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>Please enter Username</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Please enter Password</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>Server Address</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>Please enter Server Address</translation>
    </message>
    <message>
        <source>如何获取账号信息？</source>
        <translation>How to get account details?</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>Username cannot be empty</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>Password cannot be empty</translation>
    </message>
    <message>
        <source>服务器地址不能为空</source>
        <translation>Server address cannot be empty</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>请输入Url</source>
        <translation>Please enter URL</translation>
    </message>
    <message>
        <source>URL不能为空</source>
        <translation>URL cannot be empty</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Select Image</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>Time format</translation>
    </message>
    <message>
        <source>城市</source>
        <translation>City</translation>
    </message>
    <message>
        <source>API密钥</source>
        <translation>API key</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>Air quality</translation>
    </message>
    <message>
        <source>专注时长（分钟）</source>
        <translation>Focus time (minutes)</translation>
    </message>
    <message>
        <source>休息时长（分钟）</source>
        <translation>Break time (minutes)</translation>
    </message>
    <message>
        <source>闹钟</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>Workdays</translation>
    </message>
    <message>
        <source>周末</source>
        <translation>Weekends</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>添加闹钟</source>
        <translation>Add alarm</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>Image Editor</translation>
    </message>
    <message>
        <source>修改图片</source>
        <translation>Edit Image</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Image Preview</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Re-upload</translation>
    </message>
    <message>
        <source>图片导入</source>
        <translation>Import Image</translation>
    </message>
    <message>
        <source>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</source>
        <translation>Click or drag an image here to upload. Supports .jpg, .png; size: 52x16 pixels</translation>
    </message>
    <message>
        <source>链接导入</source>
        <translation>Import Link</translation>
    </message>
    <message>
        <source>请输入作品链接</source>
        <translation>Please enter the project link</translation>
    </message>
    <message>
        <source>如何获取DIY图像作品？</source>
        <translation>How to get DIY image works?</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>Upload History</translation>
    </message>
    <message>
        <source>最多添加 %1 个闹钟</source>
        <translation>At most %1 alarms can be added</translation>
    </message>
    <message>
        <source>点击搜索</source>
        <translation>Click to search</translation>
    </message>
    <message>
        <source>%1 级</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>不翻页</source>
        <translation>No page turning</translation>
    </message>
    <message>
        <source>连接中...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>没有找到设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>请确认设备已开机。如仍无法搜索到设备，</source>
        <translation>Make sure the device is switched on. If it still cannot be found,</translation>
    </message>
    <message>
        <source>可前往</source>
        <translation>go to the </translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>help centre</translation>
    </message>
    <message>
        <source>查看完整排查步骤。</source>
        <translation> for the complete troubleshooting steps.</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>Search again</translation>
    </message>
    <message>
        <source>设备连接</source>
        <translation>Device connection</translation>
    </message>
    <message>
        <source>设备正在连接Wi-Fi路由器</source>
        <translation>The device is connecting to the Wi-Fi router</translation>
    </message>
    <message>
        <source>如果进度停留在100%，可以尝试以下步骤：</source>
        <translation>If the progress stays at 100%, try the following steps:</translation>
    </message>
    <message>
        <source>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</source>
        <translation>1. PWD ERR: the Wi-Fi information is wrong; check the name and the password.</translation>
    </message>
    <message>
        <source>2、WEAK：信号弱，请靠近路由器操作。</source>
        <translation>2. WEAK: the signal is weak; move closer to the router.</translation>
    </message>
    <message>
        <source>仍无法解决？</source>
        <translation>Still not solved? </translation>
    </message>
    <message>
        <source>点击查看完整排查方案</source>
        <translation>See the complete troubleshooting guide</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Device List</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>设备配网指导</source>
        <translation>Device Network Setup Guide</translation>
    </message>
    <message>
        <source>第一步：请使用附送的电源适配器...</source>
        <translation>Step 1: please use the supplied power adapter...</translation>
    </message>
    <message>
        <source>第二步：请确保设备已经进入配网状态...</source>
        <translation>Step 2: make sure the device has entered network setup mode...</translation>
    </message>
    <message>
        <source>---确保设备在路由器10米范围内...</source>
        <translation>---Make sure the device is within 10 metres of the router...</translation>
    </message>
    <message>
        <source>---检查您的路由器是否正常运行...</source>
        <translation>---Check that your router is working normally...</translation>
    </message>
    <message>
        <source>---检查您的设备是否远离任何会造成干扰的设备...</source>
        <translation>---Check that your device is away from anything that could cause interference...</translation>
    </message>
    <message>
        <source>已进入配对状态，进行配网</source>
        <translation>The device is in pairing mode, set up the network</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>Device offline</translation>
    </message>
    <message>
        <source>请尝试以下操作重新连接设备</source>
        <translation>Try the following to reconnect the device</translation>
    </message>
    <message>
        <source>请将设备接通电源，或将设备断电后重新通电</source>
        <translation>Connect the device to power, or unplug it and plug it in again</translation>
    </message>
    <message>
        <source>更多离线原因</source>
        <translation>More reasons for being offline</translation>
    </message>
    <message>
        <source>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</source>
        <translation>1.Make sure the router or gateway has power and is connected to the network, or try restarting it.</translation>
    </message>
    <message>
        <source>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</source>
        <translation>2.If the Wi-Fi name or password has changed, bind the device again.</translation>
    </message>
    <message>
        <source>3.重新绑定设备</source>
        <translation>3.Bind the device again</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>View details</translation>
    </message>
    <message>
        <source>若仍无法解决</source>
        <translation>If this does not solve it</translation>
    </message>
    <message>
        <source>请查看</source>
        <translation>please see the</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>请开启蓝牙</source>
        <translation>Please turn Bluetooth on</translation>
    </message>
    <message>
        <source>以便于查找附近的蓝牙设备</source>
        <translation>so that Bluetooth devices nearby can be found</translation>
    </message>
    <message>
        <source>立即开启</source>
        <translation>Turn on now</translation>
    </message>
    <message>
        <source>请开启Wi-Fi</source>
        <translation>Please turn Wi-Fi on</translation>
    </message>
    <message>
        <source>以便于对设备Wi-Fi配网</source>
        <translation>so that the device's Wi-Fi can be set up</translation>
    </message>
    <message>
        <source>请开启位置</source>
        <translation>Please turn location on</translation>
    </message>
    <message>
        <source>以便于查找附近的 Wi-Fi 设备</source>
        <translation>so that Wi-Fi devices nearby can be found</translation>
    </message>
    <message>
        <source>无法扫描蓝牙设备</source>
        <translation>Cannot scan for Bluetooth devices</translation>
    </message>
    <message>
        <source>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</source>
        <translation>This computer has no Bluetooth hardware, so Bluetooth devices such as the Tikora clock can be neither found nor connected.

Remedy:
Buy a USB Bluetooth 5.0 adapter.
Plug it into a USB port of the computer and install its driver (most work at once).
Restart TaveloDeck and try again.</translation>
    </message>
    <message>
        <source>配网受限</source>
        <translation>Network setup restricted</translation>
    </message>
    <message>
        <source>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</source>
        <translation>This computer is not connected to Wi-Fi, so the network cannot be set up automatically
Run this software on a device connected to 2.4 GHz Wi-Fi</translation>
    </message>
    <message>
        <source>自动搜寻设备中....</source>
        <translation>Searching for devices....</translation>
    </message>
    <message>
        <source>请尽量靠近要添加的设备</source>
        <translation>Stay as close as possible to the device you are adding</translation>
    </message>
    <message>
        <source>Wi-Fi 配置</source>
        <translation>Wi-Fi Configuration</translation>
    </message>
    <message>
        <source>设置 Wi-Fi</source>
        <translation>Set up Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi 名称</source>
        <translation>Wi-Fi name</translation>
    </message>
    <message>
        <source>Wi-Fi 密码</source>
        <translation>Wi-Fi password</translation>
    </message>
    <message>
        <source>请选择 Wi-Fi</source>
        <translation>Select a Wi-Fi network</translation>
    </message>
    <message>
        <source>请输入 Wi-Fi 密码</source>
        <translation>Enter the Wi-Fi password</translation>
    </message>
    <message>
        <source>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</source>
        <translation>The device supports 2.4 GHz Wi-Fi only; 5 GHz networks have been filtered out</translation>
    </message>
    <message>
        <source>Wi-Fi 信息有误，请核对名称和密码</source>
        <translation>The Wi-Fi information is incorrect; check the network name and password</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>Available networks</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>Unavailable networks</translation>
    </message>
    <message numerus="yes">
        <source>已隐藏%n个 不可用网络</source>
        <translation>
            <numerusform>%n unavailable network hidden</numerusform>
            <numerusform>%n unavailable networks hidden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已显示%n个 不可用网络</source>
        <translation>
            <numerusform>%n unavailable network shown</numerusform>
            <numerusform>%n unavailable networks shown</numerusform>
        </translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>不显示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>屏幕亮度</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>自动翻页速率</source>
        <translation>Auto page turn rate</translation>
    </message>
    <message>
        <source>滚动速率</source>
        <translation>Scroll speed</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>Date format</translation>
    </message>
    <message>
        <source>显示星期</source>
        <translation>Show weekday</translation>
    </message>
    <message>
        <source>一周第一天</source>
        <translation>First day of week</translation>
    </message>
    <message>
        <source>低电量自动休眠</source>
        <translation>Sleep on low battery</translation>
    </message>
    <message>
        <source>夜间模式</source>
        <translation>Night mode</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>开始和结束时间不能相同，请调整后重试</source>
        <translation>Start and end time cannot be the same. Please adjust them and try again.</translation>
    </message>
    <message>
        <source>本机信息</source>
        <translation>Device information</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Mac地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <source>Wi-Fi设置</source>
        <translation>Wi-Fi settings</translation>
    </message>
    <message>
        <source>重置WiFi</source>
        <translation>Reset Wi-Fi</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>No device found</translation>
    </message>
    <message>
        <source>专注</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>Relax</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>BUSY</translation>
    </message>
    <message>
        <source>REST</source>
        <translation>REST</translation>
    </message>
    <message>
        <source>永久（每天）</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>工作日（周一至周五）</source>
        <translation>Workdays (Mon to Fri)</translation>
    </message>
    <message>
        <source>非工作日（周六、周日）</source>
        <translation>Weekend (Sat, Sun)</translation>
    </message>
    <message>
        <source>一</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>二</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>三</source>
        <translation>We</translation>
    </message>
    <message>
        <source>四</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>五</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>六</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>周</source>
        <translation>周</translation>
    </message>
    <message>
        <source>编辑闹钟</source>
        <translation>Edit alarm</translation>
    </message>
    <message>
        <source>暂无闹钟，点击下方按钮添加</source>
        <translation>No alarms yet; add one with the button below</translation>
    </message>
    <message>
        <source>如何获取Api Key</source>
        <translation>How to get an Api Key</translation>
    </message>
    <message>
        <source>气温</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>空气质量指数</source>
        <translation>Air quality index</translation>
    </message>
    <message>
        <source>城市不能为空</source>
        <translation>The city cannot be empty</translation>
    </message>
    <message>
        <source>城市搜索</source>
        <translation>City search</translation>
    </message>
    <message>
        <source>暂无搜索结果</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>请输入城市名称</source>
        <translation>Enter a city name</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>只支持2.4GHzWi-Fi</source>
        <translation>2.4 GHz Wi-Fi only</translation>
    </message>
    <message>
        <source>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</source>
        <translation>The WM415 is a 2.4 GHz device and cannot connect to 5 GHz Wi-Fi. Unsupported networks have been filtered out for you.</translation>
    </message>
    <message>
        <source>双频合一</source>
        <translation>Combined dual band</translation>
    </message>
    <message>
        <source>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</source>
        <translation>If your router uses the same name for 2.4 GHz and 5 GHz, enable a separate 2.4 GHz network in the router settings.</translation>
    </message>
    <message>
        <source>查看设置教程</source>
        <translation>View the setup tutorial</translation>
    </message>
    <message>
        <source>Wi-Fi 名称不能包含控制字符</source>
        <translation>The Wi-Fi name cannot contain control characters</translation>
    </message>
    <message>
        <source>Wi-Fi 名称须为 1 到 32 个字节</source>
        <translation>The Wi-Fi name must be 1 to 32 bytes long</translation>
    </message>
    <message>
        <source>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</source>
        <translation>The Wi-Fi password must be 8 to 63 letters, digits or symbols, or 64 hexadecimal digits</translation>
    </message>
    <message>
        <source>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</source>
        <translation>The device cannot be found. Make sure its Bluetooth is on and it is near the computer.</translation>
    </message>
    <message>
        <source>连接设备失败，请确保设备已开机并靠近电脑后重试。</source>
        <translation>The device could not be connected. Make sure it is switched on and near the computer, then try again.</translation>
    </message>
    <message>
        <source>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>The clock data file %1 cannot be read, so the clock&apos;s settings cannot be saved now. This session&apos;s changes are saved once the file can be read; if the application is quit before that, they are lost.</translation>
    </message>
    <message>
        <source>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>The clock pictures folder %1 is a symbolic link, so the clock&apos;s settings cannot be saved now. This session&apos;s changes are saved once it is a real folder again; if the application is quit before that, they are lost.</translation>
    </message>
    <message>
        <source>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>%1 cannot be written, so the clock&apos;s settings cannot be saved now. This session&apos;s changes are saved once it can be written; if the application is quit before that, they are lost.</translation>
    </message>
    <message>
        <source>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</source>
        <translation>Too many changes are waiting to be saved to the clock data file %1; further changes of this session are not saved.</translation>
    </message>
    <message>
        <source>本次对时钟的更改无法保存到 %1，已丢失。</source>
        <translation>The clock&apos;s changes of this session could not be saved to %1 and are lost.</translation>
    </message>
    <message>
        <source>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>The clock data would be larger than %1 can be and still be read, so the clock&apos;s settings cannot be saved now. This session&apos;s changes are saved once the data is smaller; if the application is quit before that, they are lost.</translation>
    </message>
    <message>
        <source>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</source>
        <translation>The clock data file was damaged; a copy of it as it was is kept at %1. The clock settings that could be read are kept; the rest is read again from the clocks when they connect.</translation>
    </message>
    <message>
        <source>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</source>
        <translation>The clock data file was too large to be clock data and has been moved, unchanged, to %1. The clock settings are read again from the clocks when they connect.</translation>
    </message>
    <message>
        <source>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</source>
        <translation>Some clock pictures are larger than can be loaded and were not loaded this time; once the clock connects, the pictures shown here are the ones on the clock. The files of the pictures not loaded are not deleted; they are in %1.</translation>
    </message>
    <message>
        <source>无法把 Wi-Fi 设置交给设备:%1</source>
        <translation>The Wi-Fi settings could not be handed to the device: %1</translation>
    </message>
    <message>
        <source>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</source>
        <translation>Several devices on the local network use this serial number; the Wi-Fi settings were not sent</translation>
    </message>
    <message>
        <source>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</source>
        <translation>The device is not on the local network, so the Wi-Fi settings were not sent; make sure it is switched on and online, then try again</translation>
    </message>
    <message>
        <source>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</source>
        <translation>The Bluetooth connection to the device is lost, so the Wi-Fi settings were not sent; go back and connect to the device again</translation>
    </message>
    <message>
        <source>设备拒绝了这些设置(代码 %1)</source>
        <translation>The device refused these settings (code %1)</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>This GIF is too large to open. Choose a picture that is smaller or has fewer frames.</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <source>正在加载预设文件...</source>
        <translation>Loading preset file...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <source>保存成功</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import failed</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <source>新手引导 %1 / 3</source>
        <translation>Getting started %1 / 3</translation>
    </message>
</context>
<context>
    <name>TranslationString</name>
    <message>
        <source>按一下</source>
        <translation>Press once</translation>
    </message>
    <message>
        <source>连按两下</source>
        <translation>Press twice</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>Press and hold</translation>
    </message>
    <message>
        <source>按压旋转CCW</source>
        <translation>Press &amp; Rotate CCW</translation>
    </message>
    <message>
        <source>旋转CCW</source>
        <translation>Rotate CCW</translation>
    </message>
    <message>
        <source>按/轻按</source>
        <translation>Press/Tap</translation>
    </message>
    <message>
        <source>旋转CW</source>
        <translation>Rotate CW</translation>
    </message>
    <message>
        <source>按压旋转CW</source>
        <translation>Press &amp; Rotate CW</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>主界面</source>
        <translation>Main Menu</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TurnletWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TypeControl</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>创建默认预设</source>
        <translation>Create Default Profile</translation>
    </message>
    <message>
        <source>创建一个新的自定义预设文件</source>
        <translation>Create a New Custom Profile</translation>
    </message>
    <message>
        <source>创建关联预设</source>
        <translation>Create Linked Profile</translation>
    </message>
    <message>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>Create a Profile Linked to an Existing App</translation>
    </message>
    <message>
        <source>导入本地预设</source>
        <translation>Import Local Profile</translation>
    </message>
    <message>
        <source>从电脑本地导入您的预设文件</source>
        <translation>Import Your Profile from This Computer</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>Profile name cannot be empty. Please enter a name</translation>
    </message>
    <message>
        <source>该名称已被占用，请重试</source>
        <translation>This name is already taken. Try another</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <source>功能类型匹配</source>
        <translation>Matching Function Types</translation>
    </message>
    <message>
        <source>功能类型与设备键位对应</source>
        <translation>Each function type fits its own controls</translation>
    </message>
    <message>
        <source>旋钮功能，仅支持拖拽至旋钮键位；</source>
        <translation>Knob functions can only be dropped on knobs;</translation>
    </message>
    <message>
        <source>按键功能，仅支持拖拽至按键键位。</source>
        <translation>key functions can only be dropped on keys.</translation>
    </message>
    <message>
        <source>全新 POP 功能</source>
        <translation>The New POP Feature</translation>
    </message>
    <message>
        <source>快速切换插件或预设</source>
        <translation>Switch plugins or profiles quickly</translation>
    </message>
    <message>
        <source>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</source>
        <translation>Press the key to open the pop-up → turn the knob to choose → press the knob to confirm</translation>
    </message>
    <message>
        <source>功能弹窗</source>
        <translation>Function Pop-up</translation>
    </message>
    <message>
        <source>鼠标双击进入设置</source>
        <translation>Double-click to open its settings</translation>
    </message>
    <message>
        <source>将插件或预设拖入圆环，即可完成配置</source>
        <translation>Drag a plugin or profile into the ring to set it up</translation>
    </message>
    <message>
        <source>预设弹窗</source>
        <translation>Profile Pop-up</translation>
    </message>
    <message>
        <source>快速切换预设</source>
        <translation>Switch profiles quickly</translation>
    </message>
    <message>
        <source>按顺序读取当前预设，自动分配至圆环</source>
        <translation>The current profiles fill the ring in their order</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>开始体验</source>
        <translation>Get Started</translation>
    </message>
    <message>
        <source>锁定麦克风选择</source>
        <translation>Lock the microphone choice</translation>
    </message>
    <message>
        <source>手动绑定麦克风设备。</source>
        <translation>Bind a microphone by hand.</translation>
    </message>
    <message>
        <source>开启后，系统更改麦克风时不能选择。</source>
        <translation>When on, a microphone change by the system does not change the choice.</translation>
    </message>
    <message>
        <source>未识别到任何输入设备</source>
        <translation>No input device found</translation>
    </message>
    <message>
        <source>不保存并退出？</source>
        <translation>Close without saving?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最近使用图片</source>
        <translation>Recently Used Images</translation>
    </message>
    <message>
        <source>暂无最近使用图片</source>
        <translation>No recently used images</translation>
    </message>
    <message>
        <source>该应用已有绑定预设</source>
        <translation>App Already Has Linked Profile</translation>
    </message>
    <message>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>A profile is already linked to this app. The new profile cannot be linked automatically. Continue creating it?</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>Left Mouse Button</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>Right Mouse Button</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>Middle Mouse Button</translation>
    </message>
    <message>
        <source>滚轮向上</source>
        <translation>Wheel up</translation>
    </message>
    <message>
        <source>滚轮向下</source>
        <translation>Wheel down</translation>
    </message>
    <message>
        <source>鼠标侧键前进</source>
        <translation>Mouse side button forward</translation>
    </message>
    <message>
        <source>鼠标侧键后退</source>
        <translation>Mouse side button back</translation>
    </message>
    <message>
        <source>修饰键</source>
        <translation>Modifier keys</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>数字符号</source>
        <translation>Digits and symbols</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>Function keys</translation>
    </message>
    <message>
        <source>F键</source>
        <translation>F keys</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>Numeric keypad</translation>
    </message>
    <message>
        <source>鼠标键</source>
        <translation>Mouse buttons</translation>
    </message>
    <message>
        <source>按下键位或从下方添选</source>
        <translation>Press keys or pick them below</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>Distinguish left/right modifier keys</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>添选鼠标键位</source>
        <translation>Add mouse buttons</translation>
    </message>
    <message>
        <source>添加键盘键位</source>
        <translation>Add keyboard keys</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>Delete Device</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标：</source>
        <translation>Hide menu bar icon:</translation>
    </message>
    <message>
        <source>麦克风输入：</source>
        <translation>Microphone input:</translation>
    </message>
    <message>
        <source>已离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>Automatically return to the previous page after completing a function inside</translation>
    </message>
    <message>
        <source>唤醒时显示提示文案</source>
        <translation>Display a message when waking up</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Hint:</translation>
    </message>
    <message>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>This feature automatically applies the profiles in their order and does not support manual configuration</translation>
    </message>
    <message>
        <source>点击开始录入键位</source>
        <translation>Click to start recording keys</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>Remove this device?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>The profiles linked to this device will be deleted.</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>Disconnect before deleting</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>正在等待</source>
        <translation>Waiting</translation>
    </message>
</context>
<context>
    <name>dailIndicator</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>diallabel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>main_dial_window</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>updatedlg</name>
    <message>
        <source>现在有新版本的 Tavelo Studio!</source>
        <translation>Meet the new Tavelo Studio</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>Tavelo Studio %1 is now available -- your current version is %2.
Do you want to install it now?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>Download failed. The new URL might be invalid!</translation>
    </message>
    <message>
        <source>确定要取消升级吗？</source>
        <translation>Exit Upgrade?</translation>
    </message>
    <message>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>The app will close after cancellation, and you’ll still be prompted to update next time.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>跳过此版本</source>
        <translation>Skip this version</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Remind me later</translation>
    </message>
    <message>
        <source>安装更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>查看更新内容</source>
        <translation>Show what&apos;s new</translation>
    </message>
    <message>
        <source>下载已拒绝:未加密的 http 地址,且没有校验值</source>
        <translation>Download refused: a plain http address without a checksum</translation>
    </message>
    <message>
        <source>下载已拒绝:新版本的地址不被允许</source>
        <translation>Download refused: the new version&apos;s address is not allowed</translation>
    </message>
    <message>
        <source>下载已拒绝:更新没有给出有效的校验值</source>
        <translation>Download refused: the update gives no valid checksum</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>请输入城市名称</source>
        <translation>Enter a city name</translation>
    </message>
</context>
<context>
    <name>SearchResultList</name>
    <message>
        <source>暂无搜索结果</source>
        <translation>No results</translation>
    </message>
</context>
<context>
    <name>citysearcher</name>
    <message>
        <source>城市搜索</source>
        <translation>City search</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>输入验证码</source>
        <translation>Enter the code</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send code</translation>
    </message>
    <message>
        <source>输入手机号码或者邮箱地址</source>
        <translation>Enter a phone number or e-mail address</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>输入昵称</source>
        <translation>Enter a nickname</translation>
    </message>
    <message>
        <source>确认并登录</source>
        <translation>Confirm and log in</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>已有账号？</source>
        <translation>Already have an account?</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>Log in now</translation>
    </message>
    <message>
        <source>还没有账号？</source>
        <translation>No account yet?</translation>
    </message>
    <message>
        <source>立即注册</source>
        <translation>Sign up now</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>Back to log in</translation>
    </message>
    <message>
        <source>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</source>
        <translation>The account could not be saved on this computer. Check that the disk has free space and that the settings folder can be written, then try again.</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</source>
        <translation>The account service address %1 was refused: only an https address may be used, or an http address of this computer (localhost or a loopback address).</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</source>
        <translation>The account service address %1 was refused: an address may not contain a user name or password.</translation>
    </message>
</context>
<context>
    <name>MarketplaceWidget</name>
    <message>
        <source>探索更多插件、预设文件、图标 </source>
        <translation>Explore more plug-ins, profiles and icons </translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>点击反馈需求</source>
        <translation>Click to request a feature</translation>
    </message>
    <message>
        <source>应用市场</source>
        <translation>Marketplace</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>Popular</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recent</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>A-Z</translation>
    </message>
    <message>
        <source>Z-A</source>
        <translation>Z-A</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>Plugins</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>Icons</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Discover</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>未找到，点击这里提交反馈</source>
        <translation>Nothing found, click here to send feedback</translation>
    </message>
    <message>
        <source>产品数据为空, 重新查询. 第</source>
        <translation>No products, querying again. Attempt </translation>
    </message>
    <message>
        <source>/3次. </source>
        <translation>/3. </translation>
    </message>
    <message>
        <source>全部查询结束</source>
        <translation>All attempts finished</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</source>
        <translation>The marketplace service cannot be reached (%1). Check the network connection, then press Refresh.</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</source>
        <translation>The marketplace service cannot be reached (%1). Trying again (%2 of 3)...</translation>
    </message>
    <message>
        <source>正在读取应用市场的目录...</source>
        <translation>Loading the marketplace catalogue...</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。请稍后点击“刷新”重试。</source>
        <translation>The marketplace service failed: %1. Press Refresh to try again later.</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</source>
        <translation>The marketplace service failed: %1. Trying again (%2 of 3)...</translation>
    </message>
</context>
<context>
    <name>PlaceWidget</name>
    <message>
        <source>安装</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>已安装</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>安裝中...</source>
        <translation>Installing...</translation>
    </message>
    <message>
        <source>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</source>
        <translation>could not be installed: the marketplace did not send its download address. Check the network connection and try again.</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>搜索插件、预设文件、图标等</source>
        <translation>Search plugins, profiles, icons and more</translation>
    </message>
</context>
<context>
    <name>PlacePluginWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>PlaceProfileWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>PlaceIconWidget</name>
    <message>
        <source>应用1</source>
        <translation>App 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>ProductInformationWidget</name>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>Introduction:</translation>
    </message>
    <message>
        <source>功能描述：</source>
        <translation>Features:</translation>
    </message>
    <message>
        <source>更新日期：</source>
        <translation>Updated:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>附加链接</source>
        <translation>Additional link</translation>
    </message>
</context>
<context>
    <name>StylePreviewTile</name>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>ActionManager</name>
    <message>
        <source>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</source>
        <translation>No audio output device is available, so the sound cannot be played. Connect speakers or headphones and try again.</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Tavelo 云服务拒绝了请求。请稍后再试。</source>
        <translation>The Tavelo cloud service refused the request. Try again later.</translation>
    </message>
    <message>
        <source>Tavelo 云服务拒绝了请求：%1</source>
        <translation>The Tavelo cloud service refused the request: %1</translation>
    </message>
    <message>
        <source>Tavelo 云服务返回的应答无法读取。请稍后再试。</source>
        <translation>The Tavelo cloud service sent an answer that could not be read. Try again later.</translation>
    </message>
    <message>
        <source>无法连接 Tavelo 云服务。请检查网络连接后重试。</source>
        <translation>The Tavelo cloud service could not be reached. Check the internet connection and try again.</translation>
    </message>
    <message>
        <source>有字段为空。请填写所有字段后再保存。</source>
        <translation>A field is empty. Fill in every field and save again.</translation>
    </message>
    <message>
        <source>条目无法准备发送。请缩短过长的条目后再保存。</source>
        <translation>The entries could not be prepared for sending. Shorten long entries and save again.</translation>
    </message>
    <message>
        <source>Tavelo 云服务请求失败：%1。请稍后再试。</source>
        <translation>The request to the Tavelo cloud service failed: %1. Try again later.</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</source>
        <translation>Bluetooth is turned off on this computer. Turn it on in the system settings, then try again.</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>应答无法读取</source>
        <translation>The answer cannot be read</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>No answer in time</translation>
    </message>
    <message>
        <source>应答过大</source>
        <translation>The answer is too large</translation>
    </message>
    <message>
        <source>地址不被允许:%1</source>
        <translation>Address not allowed: %1</translation>
    </message>
    <message>
        <source>服务器应答出错(HTTP %1)</source>
        <translation>The server answered with an error (HTTP %1)</translation>
    </message>
    <message>
        <source>连接被拒绝(%1)</source>
        <translation>Connection refused by %1</translation>
    </message>
    <message>
        <source>找不到主机(%1)</source>
        <translation>Host not found: %1</translation>
    </message>
    <message>
        <source>应答前连接已断开</source>
        <translation>The connection closed before an answer</translation>
    </message>
    <message>
        <source>重定向过多</source>
        <translation>Too many redirects</translation>
    </message>
    <message>
        <source>无法建立安全连接</source>
        <translation>No secure connection could be made</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>The request was cancelled</translation>
    </message>
    <message>
        <source>网络错误(%1)</source>
        <translation>Network error at %1</translation>
    </message>
    <message>
        <source>应答未完整传完连接就已断开</source>
        <translation>The connection closed before the whole answer had arrived</translation>
    </message>
    <message>
        <source>服务器应答内容未修改(HTTP 304)</source>
        <translation>The server answered that nothing changed (HTTP 304)</translation>
    </message>
    <message>
        <source>服务器将请求转到别处(HTTP %1)</source>
        <translation>The server sent the request elsewhere (HTTP %1)</translation>
    </message>
    <message>
        <source>服务器的应答头过长</source>
        <translation>The answer&apos;s headers were too long</translation>
    </message>
    <message>
        <source>服务器发送的数据超出其应答,连接已关闭</source>
        <translation>The server sent more than its answers hold; the connection was closed</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>无法检查新固件。%1</source>
        <translation>Could not check for new firmware. %1</translation>
    </message>
</context>
<context>
    <name>DeviceProtocolError</name>
    <message>
        <source>时钟拒绝了请求</source>
        <translation>The clock refused the request</translation>
    </message>
    <message>
        <source>时钟拒绝了请求:%1</source>
        <translation>The clock refused the request: %1</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1)</source>
        <translation>The clock refused the request (code %1)</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1):%2</source>
        <translation>The clock refused the request (code %1): %2</translation>
    </message>
</context>
<context>
    <name>TikoraLocale</name>
    <message>
        <source>更新服务拒绝了检查(代码 %1)</source>
        <translation>The update service refused the check (code %1)</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查(代码 %1):%2</source>
        <translation>The update service refused the check (code %1): %2</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查:%1</source>
        <translation>The update service refused the check: %1</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查。请稍后再试。</source>
        <translation>The update service refused the check. Try again later.</translation>
    </message>
</context>
<context>
    <name>PopKeyPanel</name>
    <message>
        <source>功能弹窗不支持这个操作。</source>
        <translation>The function pop-up does not take this action.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
</context>
</TS>
