using System;
using System.Runtime.InteropServices;

using Foundation;
using ObjCRuntime;

namespace AppKit {
	[Register ("NSWindowController")]
	public class NSWindowController : NSResponder {
		static readonly IntPtr initWithWindowNibName = Libobjc.sel_registerName ("initWithWindowNibName:");
		static readonly IntPtr window = Libobjc.sel_registerName ("window");
		static readonly IntPtr showWindow = Libobjc.sel_registerName ("showWindow:");

		public NSWindowController ()
		{
		}

		public NSWindowController (NSCoder coder)
			: base (coder)
		{
		}

		// Loads its window from the interface file of that name.
		public NSWindowController (string windowNibName)
			: base (NSObjectFlag.Empty)
		{
			if (windowNibName == null)
				throw new ArgumentNullException (nameof (windowNibName));
			IntPtr name = NSString.CreateNative (windowNibName);
			try {
				InitializeWith (initWithWindowNibName, name);
			} finally {
				NSString.ReleaseNative (name);
			}
		}

		protected internal NSWindowController (IntPtr handle)
			: base (handle)
		{
		}

		protected NSWindowController (NSObjectFlag flag)
			: base (flag)
		{
		}

		public NSWindow Window => Runtime.GetNSObject<NSWindow> (Messaging.IntPtr_objc_msgSend (Handle, window));

		public void ShowWindow (NSObject sender)
		{
			Messaging.void_objc_msgSend_IntPtr (Handle, showWindow, sender == null ? IntPtr.Zero : sender.Handle);
		}
	}
}
