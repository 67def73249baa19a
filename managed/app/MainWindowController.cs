using System;

using AppKit;
using Foundation;
using ObjCRuntime;

namespace Kestavo {
	// Owns the main window once the interface file has been loaded.
	[Register ("MainWindowController")]
	public class MainWindowController : NSWindowController {
		[Export ("initWithCoder:")]
		public MainWindowController (NSCoder coder) : base (coder)
		{
			Console.WriteLine ("MainWindowController: initWithCoder:");
		}

		// The controller of the bundle's interface file, which it owns: made by managed code
		// (`new`) or natively through `init`, it is initialised with the file's path.
		[Export ("init")]
		public MainWindowController () : base (NSObjectFlag.Empty)
		{
			Console.WriteLine ("MainWindowController: init");
			InitializeWithWindowNibPath (ResourceDirectory.InterfaceFile, this);
		}

		public MainWindowController (IntPtr handle) : base (handle)
		{
			Console.WriteLine ("MainWindowController: bound to an existing native object");
		}

		[Export ("awakeFromNib")]
		public void AwakeFromNib ()
		{
			Console.WriteLine ("MainWindowController: awakeFromNib");
		}

		[Export ("windowDidLoad")]
		public void WindowDidLoad ()
		{
			Console.WriteLine ("MainWindowController: windowDidLoad");
			MainPage.Attach (this);
		}
	}
}
