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

		[Export ("init")]
		public MainWindowController () : base ()
		{
			Console.WriteLine ("MainWindowController: init");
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
		}
	}
}
