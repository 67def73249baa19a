using System;

using AppKit;
using Foundation;
using Kestavo.Bridging;

namespace Kestavo {
	// Owns the main window once the interface file has been loaded.
	[NativeClass ("MainWindowController")]
	public class MainWindowController : NSWindowController {
		[NativeSelector ("initWithCoder:")]
		public MainWindowController (NSCoder coder) : base (coder)
		{
			AppLog.Line ("MainWindowController: initWithCoder:");
		}

		// The controller of the bundle's interface file, which it owns: made by managed code
		// (`new`) or natively through `init`, it is initialised with the file's path.
		[NativeSelector ("init")]
		public MainWindowController () : base (NSObjectFlag.Empty)
		{
			AppLog.Line ("MainWindowController: init");
			InitializeWithWindowNibPath (ResourceDirectory.InterfaceFile, this);
		}

		public MainWindowController (IntPtr handle) : base (handle)
		{
			AppLog.Line ("MainWindowController: bound to an existing native object");
		}

		[NativeSelector ("awakeFromNib")]
		public void AwakeFromNib ()
		{
			AppLog.Line ("MainWindowController: awakeFromNib");
		}

		[NativeSelector ("windowDidLoad")]
		public void WindowDidLoad ()
		{
			AppLog.Line ("MainWindowController: windowDidLoad");
			MainPage.Attach (this);
		}
	}
}
